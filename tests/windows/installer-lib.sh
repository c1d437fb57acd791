# shellcheck shell=bash disable=SC2034  # its variables are the tests'
# Shared by the installer's tests under Wine (sourced after wine-lib.sh, once start_wine has run):
# where the installation lands, what it consists of, and the installer's windows.

programs="$WINEPREFIX/drive_c/Program Files (x86)"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Molvendra'
INSTALLED='C:\Program Files (x86)\Molvendra\Molvendra.exe'

# What an installation consists of, each file with its size and time (an installer that writes a
# file gives it a new time), and its entry in the list of installed programs: two readings are the
# same when nothing was changed in between.
installation() {
    (cd "$programs" && find . -printf '%p %s %T@\n' | sort)
    find "$menu" -name 'Molvendra*' -printf '%p %s %T@\n'
    wine reg query "$key" /reg:32 2>&1 | tr -d '\r'
}

# The list of installed programs' command line VALUE ("UninstallString", "QuietUninstallString").
entry_value() {
    wine reg query "$key" /v "$1" /reg:32 2>/dev/null | tr -d '\r' | sed -n "s/.*$1 *REG_SZ *//p"
}

# run_command_line LINE: runs it as Windows runs a command line as it stands (with its own quotes
# and an unquoted path after _?=): from a batch file. Its exit code is that of the program.
run_command_line() {
    printf '@%s\r\n' "$1" >"$E2E_TMP/command.bat"
    wine cmd /c "$(windows_path "$E2E_TMP/command.bat")"
}

# Nothing of the installation is left, and Program Files is as before it (BEFORE, a sorted find).
uninstalled() {
    [ ! -e "$programs/Molvendra" ] && [ ! -e "$menu/Molvendra.lnk" ] &&
        ! wine reg query "$key" /reg:32 >/dev/null 2>&1 &&
        [ "$(cd "$programs" && find . | sort)" = "$BEFORE" ]
}
