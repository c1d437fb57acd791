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

# --- the installer's windows --------------------------------------------------------------------

# window_shown PROCESS JQ_CONDITION: READOUT is the one visible top-level window of PROCESS for
# which the condition holds, as the automation client (CLIENT) reads it.
window_shown() {
    try_read_windows "$CLIENT" --process "$1" || return 1
    READOUT=$(jq -c "{windows: [.windows[] | select(.visible) | select($2)]}" <<<"$READOUT")
    [ "$(jq '.windows | length' <<<"$READOUT")" = 1 ]
}

# A window with an enabled button whose text matches the regular expression $1.
offers() {
    echo "[.controls[] | select(.class == \"Button\" and .visible and .enabled) | .text] | any(test(\"$1\"))"
}

# The message box that asks the user to close the program.
ASKS_TO_CLOSE='.class == "#32770" and ([.controls[] | select(.class == "Static") | .text] | any(startswith("Molvendra läuft noch")))'

# click_button REGEX: clicks the first enabled button of the window last read whose text matches,
# once its X window (found by its exact title) is active: a click that itself activates a window
# is now and then lost under load.
click_button() {
    local c x y title win
    c=$(jq -c --arg re "$1" '[.windows[0].controls[] | select(.class == "Button" and .visible and .enabled and (.text | test($re)))][0]' <<<"$READOUT")
    [ "$c" != null ] || fail "no button \"$1\": $(jq -c '[.windows[0].controls[] | select(.class == "Button") | .text]' <<<"$READOUT")"
    x=$(jq -r --argjson c "$c" '.windows[0].client.left + $c.rect.left + ($c.rect.width / 2 | floor)' <<<"$READOUT")
    y=$(jq -r --argjson c "$c" '.windows[0].client.top + $c.rect.top + ($c.rect.height / 2 | floor)' <<<"$READOUT")
    title=$(jq -r '.windows[0].title' <<<"$READOUT")
    win=$(xdotool search --name "^${title}\$" 2>/dev/null | head -n 1)
    [ -n "$win" ] || fail "no X window \"$title\""
    activate "$win"
    xdotool mousemove "$((x - 1))" "$y"
    xdotool mousemove "$x" "$y"
    xdotool click 1
}
