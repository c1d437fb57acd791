#!/usr/bin/env bash
# An error that escapes a click handler: a message box owned by the application window, captioned
# with the application's title (the program file's name), with the error's message and a full stop, the stop icon and OK;
# after it the run goes on, and the next click shows it again.
# Usage: handler_error.sh WINDOWS_BUILD_DIR PREFIX_TEMPLATE
. "$(dirname "$0")/wine-lib.sh"
build=$1
CAPTION=Throwing

start_wine "$2"
# As Klemmt.exe the application's title is "Klemmt"; the window's caption is "Throwing".
cp "$build/tests/windows/Throwing.exe" "$E2E_TMP/Klemmt.exe"
start_machine "$build" "$E2E_TMP/Klemmt.exe"
read_windows "$CLIENT" --process Klemmt.exe
application=$(jq -r '[.windows[] | select(.class == "TApplication" and .title == "Klemmt")][0].handle' <<<"$READOUT")
[ "$application" != null ] || fail "no application window \"Klemmt\": $(jq -c '[.windows[] | [.class, .title]]' <<<"$READOUT")"
read_machine
for click in 1 2; do
    click_control B_Go
    read_box Klemmt
    JQ_SHOW="{owner: .windows[0].owner, box: ($BOX)}"
    message="Der Automat klemmt, Versuch $click."
    expect_json "click $click: the box owned by the application window, \"$message\", OK alone" \
        "$JQ_SHOW"' == {owner: "'"$application"'", box: {class: "#32770", text: ["'"$message"'"], buttons: ["OK"]}}'
    poll "$WAIT_SECONDS" box_icon_is_stop || fail "the box shows no stop icon"
    ok "with the stop icon"
    xdotool key Return
    box_gone() {
        read_windows "$CLIENT" --process Klemmt.exe
        [ "$(jq '[.windows[] | select(.class == "#32770" and .visible)] | length' <<<"$READOUT")" = 0 ]
    }
    poll "$WAIT_SECONDS" box_gone || fail "the box stays after Return"
    running "$APP_PID" || fail "the program ended with the box"
    read_machine
    ok "dismissed; the run goes on"
done

wmctrl -c "$CAPTION"
expect_exit "$APP_PID" 0 "$WAIT_SECONDS"
ok "closed, exit code 0"
