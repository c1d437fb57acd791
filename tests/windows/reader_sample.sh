#!/usr/bin/env bash
# The outside client (window_reader.cpp) and the Wine harness, checked on a window whose controls are known
# (sample_window.cpp): it must see the window, read every control's class, text (the euro sign
# through UTF-16), rectangle, enabled and focus state, the edit's selection and the accessible names,
# follow the focus as Tab moves it past a disabled button, and see the exit code when it is closed.
# Usage: reader_sample.sh WINDOWS_BUILD_DIR PREFIX_TEMPLATE   (the build of one architecture)
. "$(dirname "$0")/wine-lib.sh"
build=$1
client=$build/tests/windows/window_reader.exe
title="Leser Übung"

start_wine "$2"
start_windows_program "$build/tests/windows/sample_window.exe"
read_windows "$client" --title "$title" --accessible --wait "$WAIT_SECONDS"
ok "the window is shown"
# Activation and with it the focus follow a moment after the window shows.
# A reading that finds no window (the window busy under load) is only tried again.
edit_focused() {
    try_read_windows "$client" --title "$title" --accessible || return 1
    [ "$(jq -r '.windows[0] | .active and .controls[1].focused' <<<"$READOUT")" = true ]
}
poll "$WAIT_SECONDS" edit_focused || fail "the window does not become active with the edit focused: $(jq -c '.windows[0] | {active, controls}' <<<"$READOUT")"

# The client started for one reading reads what the one that stays (--serve) does.
once=$(wine "$client" --title "$title" --accessible 2>&1) || fail "one reading by a client of its own ended with $?: $once"
[ "$(jq -cS . <<<"$once")" = "$(jq -cS . <<<"$READOUT")" ] ||
    fail "a client of its own reads otherwise: $(diff <(jq -S . <<<"$READOUT") <(jq -S . <<<"$once"))"
ok "a client started for one reading reads the same"

JQ_SHOW='.windows[0] | {title, client: .client | [.width, .height], active}'
expect_json "title, client area 300 x 200, active" \
    '.windows | length == 1 and (.[0] | .title == "Leser Übung" and .client.width == 300 and .client.height == 200 and .active)'

JQ_SHOW='[.windows[0].controls[] | [.class, .text, .rect.left, .rect.top, .rect.width, .rect.height, .enabled, .focused]]'
expect_json "every control as it was created, the edit focused" "$JQ_SHOW"' == [
    ["Static", "Einwurf:", 10, 20, 60, 18, true, false],
    ["Edit", "0,00 €", 80, 16, 70, 26, true, true],
    ["Button", "+", 160, 12, 33, 33, true, false],
    ["Button", "Cola (1,30 €)", 10, 60, 129, 25, false, false]]'

JQ_SHOW='.windows[0].controls[1] | {selection, name: .accessible.name, role: .accessible.role}'
# Wine's accessibility layer names an edit after the label before it, as Windows' does.
expect_json "the edit's whole text is selected; it is named after its label and has the text role" \
    "$JQ_SHOW"' == {selection: [0, 6], name: "Einwurf:", role: 42}'
JQ_SHOW='[.windows[0].controls[] | .accessible.name]'
expect_json "the label and the buttons are named by their texts" "$JQ_SHOW"' == ["Einwurf:", "Einwurf:", "+", "Cola (1,30 €)"]'

focused() {
    try_read_windows "$client" --title "$title" || return 1
    [ "$(jq -r '[.windows[0].controls[] | select(.focused) | .text] | join(",")' <<<"$READOUT")" = "$1" ]
}
xdotool key Tab
poll "$WAIT_SECONDS" focused "+" || fail "Tab does not move the focus to +: $(jq -c "$JQ_SHOW" <<<"$READOUT")"
ok "Tab focuses +"
xdotool key Tab
poll "$WAIT_SECONDS" focused "0,00 €" || fail "Tab does not pass over the disabled button"
ok "Tab passes over the disabled button to the edit"

wmctrl -c "$title"
expect_exit "$APP_PID" 0 "$WAIT_SECONDS"
ok "closed, exit code 0"
