#!/usr/bin/env bash
# The title comes from the program file's name: as AUTOMAT.EXE the application window, which stands
# for the program on the taskbar, reads "Automat", as automat.neu.exe "automat", while the window's
# title bar reads "Molvendraautomat" either way.
# Usage: title.sh WINDOWS_BUILD_DIR PREFIX_TEMPLATE
. "$(dirname "$0")/wine-lib.sh"
build=$1

start_wine "$2"
while read -r file title; do
    mkdir -p "$E2E_TMP/$file.dir"
    cp "$build/src/app/Molvendra.exe" "$E2E_TMP/$file.dir/$file"
    start_machine "$build" "$E2E_TMP/$file.dir/$file"
    form=$(jq -r '.windows[0].handle' <<<"$READOUT")
    read_windows "$CLIENT" --process "$file"
    JQ_SHOW='[.windows[] | select(.class != "IME") | {handle, title, class, owner, visible, toolWindow}]'
    expect_json "$file: the taskbar's window reads \"$title\"; it owns the window \"$CAPTION\"" \
        "[.windows[] | select(.visible and .owner == null and (.toolWindow | not)) | .title] == [\"$title\"] and
         ([.windows[] | select(.title == \"$title\") | .handle][0]) as \$app |
         [.windows[] | select(.owner == \$app and .visible) | [.handle, .title]] == [[\"$form\", \"$CAPTION\"]]"
    wmctrl -c "$CAPTION"
    expect_exit "$APP_PID" 0 "$WAIT_SECONDS"
done <<'EOF_FILES'
AUTOMAT.EXE Automat
automat.neu.exe automat
EOF_FILES
