#!/usr/bin/env bash
# The installer and the uninstaller with their pages under Wine, while the installed program runs:
# each asks the user to close it, changes nothing while it is asked, and once the program is closed
# and the user tries again, does its work and ends with exit code 0.
# Usage: installer_pages.sh SETUP.EXE WINDOWS_BUILD_DIR PREFIX_TEMPLATE   (the i686 build)
. "$(dirname "$0")/wine-lib.sh"
setup=$1
build=$2

start_wine "$3"
. "$(dirname "$0")/installer-lib.sh"
BEFORE=$(cd "$programs" && find . | sort)
wine "$setup" /S || fail "the silent install ended with exit code $?"

# asked_to_close PROCESS BUTTON COMMAND...: with the installed program running, COMMAND starts the
# wizard of PROCESS (WIZARD_PID), which shows BUTTON (a regular expression) and is clicked there;
# it asks to close the program, and has changed nothing. Then the program is closed and the user
# tries again.
asked_to_close() {
    local process=$1 button=$2 installed
    shift 2
    start_machine "$build" "$INSTALLED"
    installed=$(installation)
    "$@" &
    WIZARD_PID=$!
    STARTED+=("$WIZARD_PID")
    poll "$WAIT_SECONDS" window_shown "$process" "$(offers "$button")" || fail "$process shows no \"$button\""
    click_button "$button"
    poll "$WAIT_SECONDS" window_shown "$process" "$ASKS_TO_CLOSE" || fail "$process does not ask to close the program"
    JQ_SHOW='.windows[0] | [.controls[] | select(.class == "Static" or .class == "Button") | .text]'
    expect_json "$process asks to close the program, with Retry and Cancel" \
        '[.windows[0].controls[] | select(.class == "Button") | .text] | length == 2'
    [ "$(installation)" = "$installed" ] || fail "$process changed while it asks: $(diff <(echo "$installed") <(installation))"
    ok "$process has changed nothing while it asks"
    wmctrl -c "$CAPTION"
    expect_exit "$APP_PID" 0 "$WAIT_SECONDS"
    # Retry: the box's first button.
    click_button .
}

# finished PROCESS PID: the wizard says it is done ("Beenden"); closed with it, its process
# ends with exit code 0.
finished() {
    poll "$WAIT_SECONDS" window_shown "$1" "$(offers Beenden)" || fail "$1 does not finish"
    click_button Beenden
    expect_exit "$2" 0 "$WAIT_SECONDS"
}

installed=$(installation)
asked_to_close "$(basename "$setup")" Installieren wine "$setup"
finished "$(basename "$setup")" "$WIZARD_PID"
if [ "$(installation)" = "$installed" ] || ! cmp -s "$build/src/app/Molvendra.exe" "$programs/Molvendra/Molvendra.exe"; then
    fail "the install did not write the program anew: $(installation)"
fi
ok "installed once the program was closed and the user tried again; exit code 0"

asked_to_close Uninstall.exe Deinstallieren run_command_line "$(entry_value UninstallString)"
finished Uninstall.exe "$WIZARD_PID"
poll "$WAIT_SECONDS" uninstalled || fail "left behind, or Program Files differs from before the install: $(installation)"
ok "uninstalled once the program was closed and the user tried again; exit code 0; Program Files as before"
