#!/usr/bin/env bash
# The credit box takes text of any length: 40,000 characters pasted in, past the edit's own limit,
# and one more typed, are all in it when its text is read from outside.
# Usage: long_text.sh WINDOWS_BUILD_DIR PREFIX_TEMPLATE
. "$(dirname "$0")/wine-lib.sh"
build=$1

start_wine "$2"
start_machine "$build"
# Ten digits 4,000 times over, then the typed "x": a text cut short anywhere reads otherwise.
read_windows "$CLIENT" --clipboard 0123456789 4000
expect_json "40,000 characters on the clipboard" '.characters == 40000'
# Activated, the window gives the credit box the focus with its whole text selected: the paste
# takes its place.
expect_machine "the credit box has the focus" '[.windows[0].controls[] | select(.focused) | .name] == ["E_Geldeinwurf"]'
press ctrl+v x
JQ_SHOW='.windows[0].controls[] | select(.name == "E_Geldeinwurf") | {length: (.text | length), end: .text[-12:]}'
expect_machine "the credit box holds the 40,000 pasted characters and the one typed" \
    '(.windows[0].controls[] | select(.name == "E_Geldeinwurf") | .text) == ("0123456789" * 4000 + "x")'
wmctrl -c "$CAPTION"
expect_exit "$APP_PID" 0 "$WAIT_SECONDS"
