#!/usr/bin/env bash
# Other fonts beside fonts-liberation leave the window as it is: for each FOLDER of fonts that
# fontconfig on its own would draw "Arial" in (a newer Liberation Sans, Arimo), the window shows the
# same pixels, at 96 and at 120 pixels per inch, with the folder's fonts present as with them hidden.
# The fonts come and go through a fontconfig configuration of the test's own (FONTCONFIG_FILE): the
# machine's, plus the folder, or minus it.
# Without the program's own Liberation Sans (in LIBERATION_DIR) it still starts, in fontconfig's choice.
# Usage: other_fonts.sh PROGRAM LIBERATION_DIR FOLDER...
# A folder that is missing, or that fontconfig would not draw "Arial" from, is passed over, and every
# folder where fontconfig lacks LIBERATION_DIR's Liberation Sans; with none left the test is skipped (exit 77).
. "$(dirname "$0")/lib.sh"
program=$1 liberation=$2
shift 2
command -v fc-match >/dev/null || fail "fc-match is missing (Debian's fontconfig)"

machine_config=$(realpath "${FONTCONFIG_FILE:-/etc/fonts/fonts.conf}")
xml() {
    local s=${1//&/&amp;}
    s=${s//</&lt;}
    echo "${s//>/&gt;}"
}
# config FILE ELEMENT: the machine's configuration and ELEMENT; caches of new folders go to the
# test's own folder, not into the user's home.
config() {
    cat >"$1" <<EOF
<?xml version="1.0"?>
<fontconfig>
  <cachedir>$(xml "$E2E_TMP/fontconfig-cache")</cachedir>
  <include ignore_missing="no">$(xml "$machine_config")</include>
  $2
</fontconfig>
EOF
}
arial_file() { FONTCONFIG_FILE=$1 fc-match -f '%{file}' Arial; }

# scaled DPI "X Y W H": a region of the 96-dpi layout at DPI, its edges grown by H / 18 as the
# controls' are (H, the height of "0" in Arial 12 pt there).
declare -A H=([96]=18 [120]=23)
scaled() {
    local v out=()
    for v in $2; do out+=($(((2 * v * H[$1] + 18) / 36))); done
    echo "${out[*]}"
}

# window_at DPI CONFIG OUT: the program's window, started with fontconfig's CONFIG on a screen of DPI,
# once it is painted (its credit box shows its text selected), into OUT; then closed.
window_at() {
    local box
    box=$(scaled "$1" "$CREDIT_BOX")
    painted() { screenshot && is_highlighted "$WIN" "$box"; }
    open_window "$1" "$2" painted "its credit box's text selected in $box"
    client_geometry "$WIN"
    convert "$E2E_TMP/screen.miff" -crop "${CW}x${CH}+$CX+$CY" +repage "$3"
    close_window "$WIN"
    expect_exit "$APP_PID" 0 10
}
# open_window DPI CONFIG CHECK WHAT: starts the program and waits until CHECK finds WHAT painted.
open_window() {
    echo "Xft.dpi: $1" | xrdb -merge || fail "xrdb"
    start_program "$program" FONTCONFIG_FILE="$2"
    wait_window "$APP_PID"
    poll "$WAIT_SECONDS" "$3" || fail "the window at $1 dpi does not show $4"
}
# Any of the window is the selection's colour.
selection_shown() {
    screenshot && client_geometry "$WIN" &&
        [ "$(convert "$E2E_TMP/screen.miff" -crop "${CW}x${CH}+$CX+$CY" +repage \
            -fx 'b > 0.6 && r < 0.4 ? 1 : 0' -colorspace Gray -format '%[fx:mean > 0.001]' info:)" = 1 ]
}

start_desktop
# Without them the form scales itself to the face fontconfig gives (the height of its "0"): the
# selected text of the credit box shows somewhere.
without="$E2E_TMP/without-liberation.conf"
config "$without" "<selectfont><rejectfont><glob>$(xml "$liberation")/*</glob></rejectfont></selectfont>"
[[ $(arial_file "$without") != "$liberation"/* ]] || fail "$liberation is not hidden by $without"
open_window 96 "$without" selection_shown "its credit box's text selected"
close_window "$WIN"
expect_exit "$APP_PID" 0 10
ok "without $liberation the program starts, with Arial from $(arial_file "$without")"

checked=0
for folder in "$@"; do
    if ! compgen -G "$folder/*.[ot]tf" >/dev/null; then
        echo "passed over: no fonts in $folder"
        continue
    fi
    name=$(basename "$folder")
    hidden="$E2E_TMP/$name-hidden.conf" present="$E2E_TMP/$name-present.conf"
    config "$hidden" "<selectfont><rejectfont><glob>$(xml "$folder")/*</glob></rejectfont></selectfont>"
    config "$present" "<dir>$(xml "$folder")</dir>"
    # The folder must be a real contender: what fontconfig on its own answers "Arial" with.
    contender=$(arial_file "$present")
    if [[ $contender != "$folder"/* ]]; then
        echo "passed over: fontconfig draws Arial from $contender, not from $folder"
        continue
    fi
    [[ $(arial_file "$hidden") != "$folder"/* ]] || fail "$folder is not hidden by $hidden"
    if ! FONTCONFIG_FILE=$hidden fc-list -f '%{file}\n' "Liberation Sans" | grep -qxF "$liberation/LiberationSans-Regular.ttf"; then
        echo "passed over: without $folder fontconfig has no $liberation/LiberationSans-Regular.ttf"
        continue
    fi
    for dpi in 96 120; do
        window_at "$dpi" "$hidden" "$E2E_TMP/$name-$dpi-hidden.png"
        window_at "$dpi" "$present" "$E2E_TMP/$name-$dpi-present.png"
        differing=$(compare -metric AE "$E2E_TMP/$name-$dpi-hidden.png" "$E2E_TMP/$name-$dpi-present.png" null: 2>&1)
        [ "$differing" = 0 ] || fail "at $dpi dpi, with $contender beside the program's fonts, $differing pixels of the window differ"
        ok "at $dpi dpi the window is the same with $contender beside the program's fonts"
    done
    checked=$((checked + 1))
done
if [ "$checked" = 0 ]; then
    echo "SKIP: none of $* holds fonts fontconfig would draw Arial from (scripts/setup.sh tests installs fonts-liberation2)"
    exit 77
fi
