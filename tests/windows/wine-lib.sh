# shellcheck shell=bash disable=SC2034  # its variables are the tests'
# Shared by the tests of the Windows programs under Wine (sourced, not run): the real-window
# harness of tests/e2e/lib.sh (an X session of the test's own, bounded polls, screenshots and their
# reading, everything stopped by process id at the end), and a Wine prefix of the test's own.
#
# The prefix is a copy of the one that wine-prefix.sh made, its files linked rather than copied
# (the system DLLs are over a gigabyte) and its registry copied, so that each test sets its own
# regional settings, runs its own wine server and may install into its own Program Files.

. "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"
. "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"

WINE_TEST_PREFIX=

# The wine server of the test's prefix ends every Windows process of it and then itself, as
# `wineserver -k` asks it to; waited for as its parent, which `wineserver -k` is not (it looks again
# after ever longer sleeps).
stop_wine() {
    [ -n "$WINE_TEST_PREFIX" ] || return 0
    if [ -n "$WINE_SERVER_PID" ]; then
        kill -INT "$WINE_SERVER_PID" 2>/dev/null
        kill -CONT "$WINE_SERVER_PID" 2>/dev/null
        poll "$WAIT_SECONDS" ended "$WINE_SERVER_PID" || kill -KILL "$WINE_SERVER_PID" 2>/dev/null
        wait "$WINE_SERVER_PID" 2>/dev/null
        WINE_SERVER_PID=
    fi
    WINEPREFIX=$WINE_TEST_PREFIX wineserver -k 2>/dev/null
    WINEPREFIX=$WINE_TEST_PREFIX wineserver -w 2>/dev/null
    stop_reader
    rm -rf "$WINE_TEST_PREFIX"
    WINE_TEST_PREFIX=
}
trap 'stop_wine; cleanup' EXIT

# Registry values set before the prefix's wine server starts, as KEY<tab>VALUE<tab>TYPE<tab>DATA
# (set_registry): written into the copied registry files, which costs no Windows process.
REGISTRY_SETTINGS=()

# start_wine_prefix TEMPLATE: a prefix copied from TEMPLATE beside it, with the registry settings
# made since the last one, and its wine server started to stay until the test ends (stop_wine); exports
# WINEPREFIX.
start_wine_prefix() {
    local template setting
    template=$(realpath "$1")
    [ -e "$template/.molvendra-ready" ] || fail "no Wine prefix in $template (tests/windows/wine-prefix.sh makes it)"
    mkdir -p "$template.tests"
    WINE_TEST_PREFIX=$(mktemp -d "$template.tests/XXXXXX")
    cp -al "$template/drive_c" "$WINE_TEST_PREFIX/"
    cp -a "$template/dosdevices" "$template/.update-timestamp" "$template"/*.reg "$WINE_TEST_PREFIX/"
    for setting in "${REGISTRY_SETTINGS[@]}"; do
        write_user_registry "$WINE_TEST_PREFIX/user.reg" "$setting"
    done
    REGISTRY_SETTINGS=()
    export WINEPREFIX=$WINE_TEST_PREFIX
    # The server makes a folder for its socket under TMPDIR and leaves it there when it ends: in
    # the test's own temporary folder, it goes with it.
    export TMPDIR=$E2E_TMP
    # It stays between the test's programs; should the test be killed before it stops the server,
    # the server and Wine's own processes end a while after its last program. In the foreground,
    # a child of the test's: it is ready once its socket is made, in the folder it works in.
    wineserver -f -p30 >/dev/null 2>&1 &
    WINE_SERVER_PID=$!
    poll "$WAIT_SECONDS" test -S "/proc/$WINE_SERVER_PID/cwd/socket" || fail "the wine server does not start"
}
WINE_SERVER_PID=

# write_user_registry USER.REG KEY<tab>VALUE<tab>TYPE<tab>DATA: the value in Wine's text form of the
# user's registry, in the key's section (the key made where it is missing), before the wine server
# loads it. TYPE is REG_SZ or REG_DWORD (DATA then in decimal).
write_user_registry() {
    local file=$1 key value type data line
    IFS=$'\t' read -r key value type data <<<"$2"
    key=${key#HKCU\\}
    case $type in
    REG_SZ) data=${data//\\/\\\\}; line="\"$value\"=\"${data//\"/\\\"}\"" ;;
    REG_DWORD) line=$(printf '"%s"=dword:%08x' "$value" "$data") ;;
    *) fail "set_registry: no type $type" ;;
    esac
    # There a key's backslashes are doubled: [Control Panel\\International] 1798235176
    KEY="[${key//\\/\\\\}]" NAME="\"$value\"=" LINE=$line awk '
        BEGIN { key = tolower(ENVIRON["KEY"]); name = tolower(ENVIRON["NAME"]); line = ENVIRON["LINE"] }
        function put() { if (inside && !done) { print line; done = 1 } inside = 0 }
        /^\[/ { put(); inside = tolower(substr($0, 1, length(key) + 1)) == key " " }
        /^$/ { put() }
        inside && index(tolower($0), name) == 1 { print line; done = 1; next }
        { print }
        END { put(); if (!done) printf "\n%s %d\n%s\n", ENVIRON["KEY"], systime(), line }' "$file" >"$file.new" &&
        mv "$file.new" "$file" || fail "cannot write $2 into $file"
}

# start_wine TEMPLATE: the X session (start_desktop), then start_wine_prefix.
start_wine() {
    start_desktop
    start_wine_prefix "$1"
}

# The Windows name of a file: Wine's drive Z: is the root of the file system.
windows_path() {
    local path
    path=$(realpath -m "$1")
    echo "Z:${path//\//\\}"
}

# The machine type of a Windows program file in hexadecimal: 14c for i386, 8664 for x86-64.
pe_machine() {
    local header
    header=$(od -An -t u4 -j 60 -N 4 "$1" | tr -d ' ')
    od -An -t x2 -j $((header + 4)) -N 2 "$1" | tr -d ' '
}

# set_registry KEY VALUE DATA [TYPE]: a value of the user's registry (HKCU\...; TYPE REG_SZ, the
# default, or REG_DWORD), before the program starts: Wine reads the regional settings once per
# process. Before start_wine it is written into the prefix's copy of the registry as it is made;
# once the prefix's wine server runs, with reg.exe.
set_registry() {
    local type=${4:-REG_SZ}
    if [ -z "$WINE_TEST_PREFIX" ]; then
        [[ $1 == 'HKCU\'* ]] || fail "set_registry before start_wine: HKCU only, not $1"
        REGISTRY_SETTINGS+=("$1"$'\t'"$2"$'\t'"$type"$'\t'"$3")
        return 0
    fi
    wine reg add "$1" /v "$2" /t "$type" /d "$3" /f >/dev/null 2>&1 || fail "reg add $1 $2=$3"
}

# set_decimal_symbol SYMBOL: the user's decimal symbol in the regional settings.
set_decimal_symbol() {
    set_registry 'HKCU\Control Panel\International' sDecimal "$1"
}

# start_windows_program PROGRAM.EXE: runs it under Wine; sets APP_PID (a Windows program's exit code
# is its wine process's). stderr_of APP_PID gives what Wine and the program wrote to standard error.
start_windows_program() {
    local log="$E2E_TMP/stderr.$((++STARTS))"
    wine "$1" 2>"$log" &
    APP_PID=$!
    STARTED+=("$APP_PID")
    STDERR_LOG[$APP_PID]=$log
}

# read_windows READER.EXE ARGUMENTS...: what the outside automation client reads (window_reader.cpp), as JSON
# in READOUT; fails the test when it finds no visible window within its --wait.
read_windows() {
    try_read_windows "$@" || fail "read_windows ${*:2}: no window found ($(cat "$E2E_TMP/read_windows.stderr"))"
}

# try_read_windows READER.EXE ARGUMENTS...: the same, failing only itself. The client stays
# running between readings (its --serve), so that a poll starts no Windows process each time; one
# that has ended is started again at the next reading.
try_read_windows() {
    local client=$1 seconds=0 i line
    shift
    for ((i = 1; i < $#; i++)); do
        [ "${!i}" = --wait ] && { i=$((i + 1)); seconds=${!i%.*}; }
    done
    # One that has ended answers at once, with the end of its output.
    [ -n "$READER_PID" ] && [ "$READER_CLIENT" = "$client" ] || start_reader "$client"
    (IFS=$'\t'; printf '%s\n' "$*") >&"$READER_IN"
    # The client gives up on a window that does not answer after 90 s.
    if ! read -r -t $((seconds + 120)) -u "$READER_OUT" line; then
        echo "the automation client gave no answer: $(cat "$E2E_TMP/reader.stderr")" >"$E2E_TMP/read_windows.stderr"
        stop_reader
        return 1
    fi
    READOUT=${line#* }
    : >"$E2E_TMP/read_windows.stderr"
    [ "${line%% *}" = 0 ]
}

# The automation client, answering one reading a line: READER_PID, its standard input READER_IN and
# output READER_OUT, through named pipes.
READER_CLIENT=
READER_PID=
READER_STARTS=0
start_reader() {
    stop_reader
    local pipe=$E2E_TMP/reader.$((++READER_STARTS))
    mkfifo "$pipe.in" "$pipe.out" || fail "no named pipes in $E2E_TMP"
    wine "$1" --serve <"$pipe.in" >"$pipe.out" 2>>"$E2E_TMP/reader.stderr" &
    READER_PID=$!
    STARTED+=("$READER_PID")
    READER_CLIENT=$1
    # Read and write on its input, so that opening it waits for nobody; its output read only, so
    # that the client's end is seen.
    exec {READER_IN}<>"$pipe.in" {READER_OUT}<"$pipe.out"
}
stop_reader() {
    [ -n "$READER_PID" ] || return 0
    exec {READER_IN}>&- {READER_OUT}<&-
    kill "$READER_PID" 2>/dev/null
    wait "$READER_PID" 2>/dev/null
    forget "$READER_PID"
    READER_PID=
    READER_CLIENT=
}

# expect_json WHAT JQ_FILTER: the filter gives true on READOUT; otherwise the test fails, showing
# what the filter's own expression read (JQ_SHOW, default the whole read_windowsion).
expect_json() {
    local what=$1 filter=$2
    [ "$(jq -r "$filter" <<<"$READOUT")" = true ] ||
        fail "$what: $(jq -c "${JQ_SHOW:-.}" <<<"$READOUT")"
    ok "$what"
}

# --- the vending machine under Wine ------------------------------------------------------------

# start_machine BUILD [PROGRAM]: runs the machine (BUILD/src/app/Molvendra.exe, or PROGRAM) and waits
# until its window is shown; CLIENT is the automation client of the same build, READOUT what it read.
start_machine() {
    CLIENT=$1/tests/windows/window_reader.exe
    start_windows_program "${2:-$1/src/app/Molvendra.exe}"
    read_machine --wait "$WAIT_SECONDS"
    # Shown is not yet active: a click before the window manager has given the window the input
    # focus and Wine has activated it may be lost. On a busy machine the window manager now and
    # then leaves a new window without the focus: after two seconds it is asked for it, as a user
    # would click the window, and again every two seconds.
    ASKED_MS=$(now_ms)
    poll "$WAIT_SECONDS" machine_focused_or_asked || fail "the window does not become active"
}

machine_focused_or_asked() {
    machine_focused && return 0
    if (($(now_ms) - ASKED_MS >= 2000)); then
        ASKED_MS=$(now_ms)
        find_machine_x_window && wmctrl -i -a "$MACHINE_WIN" 2>/dev/null
    fi
    return 1
}

machine_focused() {
    find_machine_x_window && [ "$(xdotool getwindowfocus -f 2>/dev/null)" = "$MACHINE_WIN" ] && machine_x_active &&
        machine_shows '.windows[0].active'
}

# The window manager's active window is the machine's.
machine_x_active() {
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$MACHINE_WIN" ]
}

# read_machine [--wait SECONDS]: READOUT is the machine window as the client reads it now.
read_machine() {
    read_windows "$CLIENT" --title "$CAPTION" "$@"
}

# control NAME: the control of that name, as last read.
control() {
    jq -c --arg name "$1" '.windows[0].controls[] | select(.name == $name)' <<<"$READOUT"
}

text_of() {
    control "$1" | jq -r .text
}

# The control that holds the focus, "(window)" when the window itself does, "(none)" otherwise.
focus_holder() {
    jq -r '.windows[0] | if .focusOnWindow then "(window)" else ([.controls[] | select(.focused) | .name][0] // "(none)") end' <<<"$READOUT"
}

activate_machine() {
    find_machine_x_window || fail "no X window \"$CAPTION\""
    machine_x_active && return 0
    activate "$MACHINE_WIN"
    # The window manager's activation reaches the program a moment later.
    poll "$WAIT_SECONDS" machine_shows '.windows[0].active' || fail "the window does not become active in Wine"
}

# click_control NAME [TIMES]: clicks the middle of the control, as last read, with the mouse.
click_control() {
    local x y
    read -r x y < <(jq -r --arg name "$1" '.windows[0] | .client as $w | .controls[] | select(.name == $name) |
        "\($w.left + .rect.left + (.rect.width / 2 | floor)) \($w.top + .rect.top + (.rect.height / 2 | floor))"' <<<"$READOUT")
    [ -n "$x" ] || fail "no control $1"
    activate_machine
    # Onto the control from beside it, as a hand moves: under load, a click with no motion before it
    # was once lost right after a message box had closed.
    xdotool mousemove "$((x - 1))" "$y"
    xdotool mousemove "$x" "$y"
    # At a brisk user's pace: clicks closer together are double clicks all the same.
    [ "${2:-1}" -gt 0 ] && xdotool click --repeat "${2:-1}" --delay 40 1
}

# region_of NAME: the control's rectangle as last read, reaching to the client area's right edge
# (where a tray label grows with its text), as "X Y WIDTH HEIGHT" in client coordinates for
# expect_shown (tests/e2e/lib.sh), which reads it from the screen.
region_of() {
    jq -r --argjson c "$(control "$1")" '"\($c.rect.left) \($c.rect.top) \(.windows[0].client.width - $c.rect.left) \($c.rect.height)"' <<<"$READOUT"
}

# As tests/e2e/lib.sh compares a reading, except that in an amount the letter O counts as the digit
# 0: tesseract reads Wine's zero of the substitute face now and then as the letter.
shows() {
    local read=$1 wanted=$2
    if [[ $wanted == *" €" ]]; then
        local number=${wanted% €}
        read=${read//O/0}
        [[ $read =~ ^${number}\ ?[€£EeCc¢©]$ ]]
    else
        [ "$read" = "$wanted" ]
    fi
}

# The machine's X window: its client area, as Wine maps it.
machine_x_window() {
    find_machine_x_window && echo "$MACHINE_WIN"
}

# MACHINE_WIN is the machine's X window, looked for once for each run of the program.
MACHINE_WIN=
MACHINE_WIN_OF=
find_machine_x_window() {
    [ -n "$MACHINE_WIN" ] && [ "$MACHINE_WIN_OF" = "${APP_PID:-}:$CAPTION" ] && return 0
    MACHINE_WIN=$(xdotool search --name "^$CAPTION\$" 2>/dev/null | head -n 1)
    MACHINE_WIN_OF=${APP_PID:-}:$CAPTION
    [ -n "$MACHINE_WIN" ]
}

# press KEY...: keys as the keyboard gives them to the active window.
press() {
    activate_machine
    xdotool key --delay 20 "$@"
}

# xdotool_keys KEYS: a key of tests/scenarios/keys.json in xdotool's names: "Ctrl+Shift+Left" is
# "ctrl+shift+Left".
xdotool_keys() {
    local part out=()
    IFS=+ read -ra parts <<<"$1"
    for part in "${parts[@]}"; do
        case $part in
        Shift | Ctrl | Alt) out+=("${part,,}") ;;
        Enter) out+=(Return) ;;
        Space) out+=(space) ;;
        Tab | Escape | Left | Right | Up | Down) out+=("$part") ;;
        *) fail "a key the table does not know: $1" ;;
        esac
    done
    (IFS=+; echo "${out[*]}")
}

# A reading that finds no window counts as one that does not show it yet: the poll tries again.
machine_shows() {
    try_read_windows "$CLIENT" --title "$CAPTION" || return 1
    [ "$(jq -r "$1" <<<"$READOUT")" = true ]
}

# expect_machine WHAT JQ_FILTER: within WAIT_SECONDS the machine window reads so that the filter on
# READOUT gives true (a click's effect comes after the click); JQ_SHOW says what is reported.
expect_machine() {
    local what=$1 filter=$2
    poll "$WAIT_SECONDS" machine_shows "$filter" || fail "$what: $(jq -c "${JQ_SHOW:-.}" <<<"$READOUT")"
    ok "$what"
}

# The texts that the machine's logic writes, and the enabled buttons: "E_Geldeinwurf=0,00 €" ...
TRAY='[.windows[0].controls[] | select(.name | IN("E_Geldeinwurf", "L_Warensorte", "L_Preis", "L_Wechselgeld")) | "\(.name)=\(.text)"]'
ENABLED='[.windows[0].controls[] | select(.class == "Button" and .enabled) | .name]'

# --- message boxes ----------------------------------------------------------------------------

# read_box TITLE: READOUT is the visible message box (class #32770) captioned TITLE, once it is
# shown; the application window may bear the same caption.
box_shown() {
    try_read_windows "$CLIENT" --title "$1" || return 1
    READOUT=$(jq -c '{windows: [.windows[] | select(.class == "#32770")]}' <<<"$READOUT")
    [ "$(jq '.windows | length' <<<"$READOUT")" = 1 ]
}
read_box() {
    poll "$WAIT_SECONDS" box_shown "$1" || fail "no message box \"$1\""
}

# The box's text, its buttons' texts, and whether its icon shows the stop sign: a red disc (the
# information, warning and question icons are blue or yellow).
BOX='.windows[0] | {class, text: [.controls[] | select(.class == "Static" and .text != "") | .text],
    buttons: [.controls[] | select(.class == "Button") | .text]}'
box_icon_is_stop() {
    local c x y
    c=$(jq -c '[.windows[0].controls[] | select(.class == "Static" and (.style % 32) == 3)][0]' <<<"$READOUT")
    [ "$c" != null ] || return 1
    x=$(jq -r --argjson c "$c" '.windows[0].client.left + $c.rect.left' <<<"$READOUT")
    y=$(jq -r --argjson c "$c" '.windows[0].client.top + $c.rect.top' <<<"$READOUT")
    screenshot
    [ "$(convert "$E2E_TMP/screen.miff" -crop "$(jq -r '"\(.rect.width)x\(.rect.height)"' <<<"$c")+$x+$y" +repage \
        -fx 'r > 0.6 && g < 0.3 && b < 0.3 ? 1 : 0' -colorspace Gray -format '%[fx:mean > 0.2]' info:)" = 1 ]
}
