# shellcheck shell=bash disable=SC2034  # its variables are the tests'
# Shared by the real-window tests (sourced, not run): an X server and a window manager of the
# test's own, the program under test, clicks, and reading what the window shows.
#
# Everything a test starts is recorded in STARTED and stopped by process id when the test ends,
# whether it passes or fails. Every wait is a bounded poll.

set -u

# The machine's facts, written once for every platform's tests: scenario FILE FILTER prints what
# jq's FILTER gives for tests/scenarios/FILE, a text as it is.
SCENARIOS=$(cd "$(dirname "${BASH_SOURCE[0]}")/../scenarios" && pwd)
command -v jq >/dev/null || { echo "jq is missing: scripts/setup.sh tests installs it" >&2; exit 1; }
scenario() { jq -r "$2" "$SCENARIOS/$1"; }
# The caption, the window's designed outer place and size as outer_geometry writes them
# ("386,157 512x356"), and each control's rectangle (rect_of), read in one go: on a busy machine
# each start of jq takes tens of milliseconds.
declare -gA RECTS
{
    read -r CAPTION
    read -r DESIGNED
    while read -r name rect; do
        RECTS[$name]=$rect
    done
} < <(jq -r '.caption, (.bounds | "\(.[0]),\(.[1]) \(.[2])x\(.[3])"),
    (.controls[] | "\(.name) \(.rect | map(tostring) | join(" "))")' "$SCENARIOS/window.json")
unset name rect
E2E_TMP=$(mktemp -d)
STARTED=()
STARTS=0
declare -A STDERR_LOG

cleanup() {
    local i
    for ((i = ${#STARTED[@]} - 1; i >= 0; i--)); do
        kill "${STARTED[i]}" 2>/dev/null
    done
    for ((i = ${#STARTED[@]} - 1; i >= 0; i--)); do
        wait "${STARTED[i]}" 2>/dev/null
    done
    rm -rf "$E2E_TMP"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The clock without a process of its own (date), which a poll reads each time round.
now_ms() {
    local t=${EPOCHREALTIME//[!0-9]/}
    echo $((t / 1000))
}

T0=$(now_ms)

ok() {
    echo "ok ($(($(now_ms) - T0)) ms): $*"
}

# How long the harness waits for what it reads: long, since on a small, busy machine one reading of
# the screen (a screenshot and OCR) alone can take seconds; a test that passes never waits for it.
WAIT_SECONDS=30

# poll SECONDS COMMAND...: runs COMMAND until it succeeds; fails after SECONDS. The pause between
# tries grows from 20 to 200 ms: a short wait still ends soon after what it waits for, and a long
# one (a build, a window on a busy machine) leaves the processors to what it waits for.
poll() {
    local deadline=$(($(now_ms) + $1 * 1000)) pause=20 seconds
    shift
    until "$@"; do
        (($(now_ms) < deadline)) || return 1
        printf -v seconds '0.%03d' "$pause"
        sleep "$seconds"
        ((pause = pause * 3 / 2, pause = pause > 200 ? 200 : pause))
    done
}

# A process that is gone or a zombie waiting to be reaped has ended.
running() {
    [ -e "/proc/$1" ] && ! grep -q '^[0-9]* ([^)]*) Z' "/proc/$1/stat" 2>/dev/null
}

forget() {
    local i
    for i in "${!STARTED[@]}"; do
        [ "${STARTED[i]}" = "$1" ] && unset 'STARTED[i]'
    done
    STARTED=("${STARTED[@]}")
}

# --- the X server and the window manager ---------------------------------------------------

. "$(dirname "${BASH_SOURCE[0]}")/../x-session.sh"

# Starts Xvfb and openbox (tests/x-session.sh); exports DISPLAY. Both are stopped with the rest.
start_desktop() {
    start_x_session
    local started=$?
    STARTED+=("$X_SERVER_PID")
    [ -n "$X_WM_PID" ] && STARTED+=("$X_WM_PID")
    [ "$started" = 0 ] || fail "no X session"
}

# --- the program ------------------------------------------------------------------------------

# start_program BINARY [NAME=VALUE...]: runs BINARY as a user's desktop would, under a German
# setting; sets APP_PID. stderr_of APP_PID gives what it wrote to standard error.
start_program() {
    local binary=$1
    shift
    local log="$E2E_TMP/stderr.$((++STARTS))"
    env -u LC_ALL -u LC_NUMERIC -u LANGUAGE -u RESOURCE_NAME -u WAYLAND_DISPLAY \
        LANG=de_DE.UTF-8 QT_QPA_PLATFORM=xcb "$@" "$binary" 2>"$log" &
    APP_PID=$!
    STARTED+=("$APP_PID")
    STDERR_LOG[$APP_PID]=$log
}

stderr_of() {
    cat "${STDERR_LOG[$1]}"
}

# The managed, mapped top-level window of process PID named NAME (an exact match).
window_of() {
    local pid=$1 name=$2 w
    for w in $(xdotool search --all --pid "$pid" --name "^$name\$" 2>/dev/null); do
        xwininfo -id "$w" 2>/dev/null | grep -q 'Map State: IsViewable' || continue
        xprop -id "$w" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '=' || continue
        echo "$w"
        return 0
    done
    return 1
}

found_window() {
    FOUND=$(window_of "$1" "$2")
}

# wait_window PID [NAME]: sets WIN to the window once it is shown and framed, at most WAIT_SECONDS.
wait_window() {
    local pid=$1 name=${2:-$CAPTION}
    poll "$WAIT_SECONDS" found_window "$pid" "$name" ||
        fail "no window \"$name\" of process $pid within $WAIT_SECONDS s ($(window_report "$pid")); its standard error: $(stderr_of "$pid")"
    WIN=$FOUND
}

# What a missing window's process and desktop look like, for the failure message.
window_report() {
    local w report
    running "$1" && report="the process runs" || report="the process has ended"
    running "${X_WM_PID:-0}" && report+=", the window manager runs" || report+=", the window manager has ended"
    for w in $(xdotool search --all --pid "$1" 2>/dev/null); do
        report+="; window $w \"$(xdotool getwindowname "$w" 2>/dev/null)\" $(xwininfo -id "$w" 2>/dev/null |
            sed -n 's/.*Map State: //p') $(xprop -id "$w" _NET_FRAME_EXTENTS 2>/dev/null)"
    done
    echo "$report"
}

# Client area of WIN on the screen: sets CX CY CW CH.
client_geometry() {
    local info
    info=$(xwininfo -id "$1")
    CX=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    CY=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    CW=$(sed -n 's/^ *Width: *//p' <<<"$info")
    CH=$(sed -n 's/^ *Height: *//p' <<<"$info")
}

# Frame extents of WIN: sets FL FR FT FB.
frame_extents() {
    local e
    e=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
    IFS=, read -r FL FR FT FB <<<"$e"
}

# The frame's outer edge of WIN: "X,Y WIDTHxHEIGHT".
outer_geometry() {
    client_geometry "$1"
    frame_extents "$1"
    echo "$((CX - FL)),$((CY - FT)) $((CW + FL + FR))x$((CH + FT + FB))"
}

at_outer_position() {
    [[ $(outer_geometry "$1") == "$2 "* ]]
}

# move_window WIN X Y: moves the frame's outer top-left corner to X,Y, as a user drags it.
move_window() {
    frame_extents "$1"
    # xdotool places the client area.
    xdotool windowmove "$1" $(($2 + FL)) $(($3 + FT))
    poll "$WAIT_SECONDS" at_outer_position "$1" "$2,$3" || fail "window $1 is at $(outer_geometry "$1"), not moved to $2,$3"
}

wm_class_of() {
    xprop -id "$1" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = //p'
}

# The class part of WIN's WM_CLASS, the one a desktop entry's StartupWMClass names.
wm_class_name_of() {
    wm_class_of "$1" | sed -n 's/^".*", "\(.*\)"$/\1/p'
}

ended() {
    ! running "$1"
}

# expect_exit PID CODE SECONDS: the process ends within SECONDS with exit code CODE.
expect_exit() {
    local pid=$1 code=$2 seconds=$3 status
    poll "$seconds" ended "$pid" ||
        fail "process $pid still runs $seconds s after it was told to end; its windows:" \
            "$(for w in $(xdotool search --all --pid "$pid" --onlyvisible --name . 2>/dev/null); do
                printf ' "%s"' "$(xdotool getwindowname "$w")"
            done)"
    wait "$pid"
    status=$?
    forget "$pid"
    [ "$status" = "$code" ] || fail "exit code $status, expected $code; standard error: $(stderr_of "$pid")"
}

# Closes WIN through the window manager, as its close button does.
close_window() {
    wmctrl -i -c "$1"
}

# Clicks the close button in WIN's title bar (openbox's standard theme: the rightmost button, 10
# pixels in from the right edge and 10 below the frame's top).
click_close_button() {
    activate "$1"
    client_geometry "$1"
    frame_extents "$1"
    xdotool mousemove $((CX + CW - 10)) $((CY - FT + 10)) click --delay 0 1
}

# --- input ------------------------------------------------------------------------------------

# rect_of NAME: a control's rectangle at 96 dpi, "X Y WIDTH HEIGHT" in client coordinates.
rect_of() { [ -z "${RECTS[$1]:-}" ] || echo "${RECTS[$1]}"; }
# Centres of the controls, in client coordinates.
centre_of() {
    local x y w h
    read -r x y w h <<<"$(rect_of "$1")"
    echo "$((x + w / 2)) $((y + h / 2))"
}
PLUS=$(centre_of B_Plus)
COLA=$(centre_of B_Cola)
ENTNEHMEN=$(centre_of B_Entnehmen)

is_active() {
    [ "$(xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*window id # //p')" = "$(printf '0x%x' "$1")" ]
}

# Under load, a click that itself activates a window is now and then lost between the window
# manager and Qt (as with a bare Qt window): the window is made active before it is clicked.
activate() {
    is_active "$1" && return 0
    wmctrl -i -a "$1"
    poll "$WAIT_SECONDS" is_active "$1" || fail "window $1 does not become active"
}

# click WIN "X Y" [TIMES]
click() {
    local i x y
    read -r x y <<<"$2"
    activate "$1"
    for ((i = 0; i < ${3:-1}; i++)); do
        xdotool mousemove --window "$1" "$x" "$y" click --delay 0 1
    done
}

# credit_box_text WIN: the credit box's whole text as the user copies it out: a click into it, Ctrl+A
# and Ctrl+C; read from the clipboard, which the program holds.
credit_box_text() {
    local x y w h
    read -r x y w h <<<"$(rect_of E_Geldeinwurf)"
    click "$1" "$((x + w / 2)) $((y + h / 2))"
    xdotool key --clearmodifiers ctrl+a ctrl+c
    poll "$WAIT_SECONDS" copied || fail "nothing on the clipboard after Ctrl+C in the credit box"
    cat "$E2E_TMP/clipboard"
}
copied() {
    xclip -o -selection clipboard >"$E2E_TMP/clipboard" 2>/dev/null && [ -s "$E2E_TMP/clipboard" ]
}

# --- what the window shows ---------------------------------------------------------------------

# Regions in client coordinates: "X Y WIDTH HEIGHT". The credit box's is the inside of its edges
# where a selection is highlighted; the tray labels grow to the right with their text, so their
# region reaches to the client's right edge.
inside_of() {
    local x y w h
    read -r x y w h <<<"$(rect_of "$1")"
    echo "$((x + 2)) $((y + 4)) $((w - 5)) $((h - 8))"
}
tray_region() {
    local x y w h
    read -r x y w h <<<"$(rect_of "$1")"
    echo "$x $y 140 $h"
}
CREDIT_BOX=$(inside_of E_Geldeinwurf)
TRAY_SORTE=$(tray_region L_Warensorte)
TRAY_PREIS=$(tray_region L_Preis)
TRAY_WECHSELGELD=$(tray_region L_Wechselgeld)

screenshot() {
    import -window root "$E2E_TMP/screen.miff"
}

# crop WIN "X Y W H" OUT: the region of the last screenshot.
crop() {
    local x y w h
    read -r x y w h <<<"$2"
    client_geometry "$1"
    convert "$E2E_TMP/screen.miff" -crop "${w}x${h}+$((CX + x))+$((CY + y))" +repage "$3"
}

# read_text WIN "X Y W H" OUT: writes to OUT the text tesseract reads in the region, in grey, dark
# on light (a selected text is light on dark), enlarged on a white margin.
read_text() {
    local negate=
    crop "$1" "$2" "$3.png"
    [ "$(convert "$3.png" -colorspace Gray -format '%[fx:mean<0.6]' info:)" = 1 ] && negate=-negate
    convert "$3.png" -colorspace Gray $negate -resize 400% -bordercolor white -border 20 "$3.ocr.png"
    # One thread: its threads spin while they wait, which on two busy cores slows every reading.
    OMP_THREAD_LIMIT=1 tesseract "$3.ocr.png" - --psm 7 2>/dev/null | tr -d '\f' | sed 's/^ *//; s/ *$//' | grep -v '^$' >"$3"
}

# is_highlighted WIN REGION: the region of the last screenshot is mostly the selection colour.
is_highlighted() {
    crop "$1" "$2" "$E2E_TMP/region.png"
    [ "$(convert "$E2E_TMP/region.png" -fx 'b > 0.6 && r < 0.4 ? 1 : 0' -colorspace Gray -format '%[fx:mean > 0.5]' info:)" = 1 ]
}

# An amount such as "1,30 €" must be read with its digits and comma exactly; the euro sign may be
# read as one of the few glyphs that look like it.
shows() {
    local read=$1 expected=$2
    if [[ $expected == *" €" ]]; then
        local number=${expected% €}
        [[ $read =~ ^${number}\ ?[€£EeCc¢©]$ ]]
    else
        [ "$read" = "$expected" ]
    fi
}

# all_shown WIN REGION_NAME EXPECTED...: one screenshot shows every text in its region. The
# regions are read side by side; LAST_READ says what was read.
all_shown() {
    local win=$1 i pids=() names=() expected=() good=0
    shift
    screenshot
    while (($#)); do
        names+=("$1")
        expected+=("$2")
        read_text "$win" "${!1}" "$E2E_TMP/read.${#pids[@]}" &
        pids+=("$!")
        shift 2
    done
    wait "${pids[@]}"
    LAST_READ=
    for i in "${!names[@]}"; do
        local read
        read=$(cat "$E2E_TMP/read.$i")
        LAST_READ+="${LAST_READ:+, }${names[i]} \"$read\""
        shows "$read" "${expected[i]}" || good=1
    done
    return $good
}

# expect_shown WIN WHAT REGION_NAME EXPECTED...: within WAIT_SECONDS the window shows every text in
# its region (CREDIT_BOX "1,30 €" ...). A screenshot taken just after a click may come before the
# window's repaint: only a reading that matches, or the bound, ends the wait.
expect_shown() {
    local win=$1 what=$2
    shift 2
    poll "$WAIT_SECONDS" all_shown "$win" "$@" || fail "$what: read $LAST_READ; expected $*"
    ok "$what: $LAST_READ"
}
