#!/usr/bin/env bash
# Controls that change after the window is shown (tests/programs/LateControls.cpp): a button made by
# a click shows at once where it was put, with its caption, after the form's other controls; a label
# that the layout hid shows, when asked to, at the place it had while hidden.
# Usage: late_controls.sh WINDOWS_BUILD_DIR PREFIX_TEMPLATE
. "$(dirname "$0")/wine-lib.sh"
build=$1
CAPTION=Nachher

start_wine "$2"
start_machine "$build" "$build/tests/windows/LateControls.exe"
JQ_SHOW='[.windows[0].controls[] | {name, class, text, visible}]'
expect_json "at start the button alone is visible, the hidden label made all the same" \
    '[.windows[0].controls[] | [.name, .visible]] == [["B_Add", true], ["L_Later", false]]'
hidden=$(control L_Later | jq -c .rect)

click_control B_Add
added() {
    read_machine
    [ "$(control B_New | jq .visible)" = true ]
}
poll "$WAIT_SECONDS" added || fail "the button made by the click does not show: $(jq -c "$JQ_SHOW" <<<"$READOUT")"
JQ_SHOW='[.windows[0].controls[] | {name, class, text, rect, visible, enabled}]'
expect_json "the new button last, at 8,40 80x25, captioned and enabled" \
    '[.windows[0].controls[] | .name] == ["B_Add", "L_Later", "B_New"] and
     ([.windows[0].controls[] | select(.name == "B_New") | [.class, .text, .rect, .enabled]][0]
      == ["Button", "Neu", {left: 8, top: 40, width: 80, height: 25}, true])'
expect_json "the label shown at the place it had while hidden ($hidden), with its caption" \
    '[.windows[0].controls[] | select(.name == "L_Later") | [.visible, .text, .rect]][0] == [true, "Später", '"$hidden"']'

wmctrl -c "$CAPTION"
expect_exit "$APP_PID" 0 "$WAIT_SECONDS"
ok "closed, exit code 0"
