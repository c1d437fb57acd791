#!/usr/bin/env bash
# The installer under Wine: a silent install puts the 32-bit program under Program Files with a
# Start-menu entry and an entry in the list of installed programs; the program starts from its
# installed place; the silent uninstall takes everything away again and leaves Program Files as it
# found it.
# Usage: installer.sh SETUP.EXE WINDOWS_BUILD_DIR PREFIX_TEMPLATE   (the i686 build)
. "$(dirname "$0")/wine-lib.sh"
setup=$1
build=$2

start_wine "$3"
programs="$WINEPREFIX/drive_c/Program Files (x86)"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Molvendra'
before=$(cd "$programs" && find . | sort)

wine "$setup" /S || fail "the silent install ended with exit code $?"
cmp -s "$build/src/app/Molvendra.exe" "$programs/Molvendra/Molvendra.exe" ||
    fail "no 32-bit program in Program Files (x86)\\Molvendra: $(ls -la "$programs/Molvendra" 2>&1)"
[ -e "$programs/Molvendra/Uninstall.exe" ] || fail "no uninstaller beside the program"
[ -e "$menu/Molvendra.lnk" ] || fail "no Start-menu entry: $(ls "$menu")"
ok "installed: Program Files (x86)\\Molvendra\\Molvendra.exe, its uninstaller, the Start-menu entry"
# The 32-bit installer writes the 32-bit view of the registry, where Windows lists the programs.
entry=$(wine reg query "$key" /reg:32 2>/dev/null | tr -d '\r')
for value in 'DisplayName +REG_SZ +Molvendra$' \
    'UninstallString +REG_SZ +"C:\\Program Files \(x86\)\\Molvendra\\Uninstall.exe"$' \
    'QuietUninstallString +REG_SZ +"C:\\Program Files \(x86\)\\Molvendra\\Uninstall.exe" /S$'; do
    grep -Eq "$value" <<<"$entry" || fail "the list of installed programs lacks $value: $entry"
done
ok "listed among the installed programs, with its silent uninstall"

start_machine "$build" 'C:\Program Files (x86)\Molvendra\Molvendra.exe'
read_windows "$CLIENT" --process Molvendra.exe
expect_json "started from its installed place: the window and the application window \"Molvendra\"" \
    '[.windows[] | select(.visible) | .title] | sort == (["Molvendra", "'"$CAPTION"'"] | sort)'
wmctrl -c "$CAPTION"
expect_exit "$APP_PID" 0 "$WAIT_SECONDS"
ok "closed, exit code 0"

# As Windows' list of programs runs it. The uninstaller copies itself away and returns at once: the
# test waits until it has done its work.
uninstall=$(sed -n 's/.*QuietUninstallString *REG_SZ *//p' <<<"$entry")
eval "wine ${uninstall//\\/\\\\}" || fail "the silent uninstall ended with exit code $?"
uninstalled() {
    [ ! -e "$programs/Molvendra" ] && [ ! -e "$menu/Molvendra.lnk" ] && ! wine reg query "$key" /reg:32 >/dev/null 2>&1
}
poll "$WAIT_SECONDS" uninstalled ||
    fail "left behind: $(ls -d "$programs/Molvendra" "$menu/Molvendra.lnk" 2>/dev/null) $(wine reg query "$key" /reg:32 2>/dev/null)"
[ "$(cd "$programs" && find . | sort)" = "$before" ] || fail "Program Files differs from before the install"
ok "uninstalled: no folder, no Start-menu entry, no entry in the list; Program Files as before"
