#!/usr/bin/env bash
# Buys a Cola with the keyboard while the screen reader Orca listens, and prints what Orca would say.
#
# Usage: scripts/orca-purchase.sh [--log FILE] [PROGRAM]
#   PROGRAM  the program to run (default: build/src/app/Molvendra, built with
#            scripts/build.sh program if missing)
#   --log    keeps Orca's whole debug log in FILE
#
# Everything runs on a desktop of its own and stops when the script ends: Xvfb with openbox, a private
# session bus, the accessibility bus and its registry (tests/e2e/a11y_lib.sh), and Orca with a home and
# settings of its own, its debug log, and a speech server that makes no sound
# (scripts/orca/molvendra_silent_speech.py): nothing is played and no speech service is started. Orca
# runs with German messages, as a user of this German program would have it. First the window is read
# line by line with Orca's flat review (keypad 7 to the top line, keypad 9 to each next one). Then the
# keys a blind user presses: Tab to "+", Space thirteen times, Tab twice to Cola, Space, Shift+Tab to
# "Ware entnehmen", Space. After each key the script waits, at most 10 s, until Orca has said what the
# key changed (the silent speech server writes what it is given to a transcript as it comes; Orca's
# debug log is written in blocks). At the end Orca is stopped, by its process id, and the output is
# every line Orca spoke, one a line, as its debug log records them (SPEECH OUTPUT).
#
# Orca and the desktop's parts are installed with apt-get if missing (scripts/setup.sh orca); the
# test suite does not need Orca.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
keep_log=
if [ "${1:-}" = --log ]; then
    keep_log=$2
    shift 2
fi
program=${1:-$root/build/src/app/Molvendra}

"$root/scripts/setup.sh" orca || exit 1
[ -x "$program" ] || "$root/scripts/build.sh" program || exit 1

. "$root/tests/e2e/lib.sh"
. "$root/tests/e2e/a11y_lib.sh"
log=$E2E_TMP/orca-debug.log
trap 'status=$?; [ -n "$keep_log" ] && [ -f "$log" ] && cp "$log" "$keep_log"; cleanup; exit $status' EXIT

start_desktop
start_a11y

# Orca's own home and settings: the silent speech server, and no first-start questions.
home=$E2E_TMP/orca-home
transcript=$E2E_TMP/spoken
mkdir -p "$home/prefs"
cat >"$home/prefs/user-settings.conf" <<'EOF'
{"general": {"speechServerFactory": "molvendra_silent_speech", "speechServerInfo": null,
             "enableSpeech": true, "enableBraille": false, "firstStart": false},
 "pronunciations": {}, "keybindings": {},
 "profiles": {"default": {"profile": ["Default", "default"]}}}
EOF
HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_CACHE_HOME=$home/.cache \
    LANG=C.UTF-8 LANGUAGE=de PYTHONPATH=$root/scripts/orca MOLVENDRA_SPEECH_TRANSCRIPT=$transcript \
    orca --replace --user-prefs "$home/prefs" --debug-file "$log" >"$E2E_TMP/orca.out" 2>&1 &
ORCA_PID=$!
STARTED+=("$ORCA_PID")

spoken() {
    cat "$transcript" 2>/dev/null
}

# said_since N TEXT: Orca has spoken TEXT in a line after its first N lines.
said_since() {
    spoken | tail -n +$(($1 + 1)) | grep -qF -- "$2"
}

# press KEY TEXT: presses KEY and waits until Orca says TEXT.
press() {
    local before
    before=$(spoken | wc -l)
    xdotool key --clearmodifiers "$1"
    poll 10 said_since "$before" "$2" || fail "Orca did not say \"$2\" after $1; it said: $(spoken | tail -n +$((before + 1)) | tr '\n' '|')"
}

poll 30 said_since 0 "" || fail "Orca did not start; its output: $(cat "$E2E_TMP/orca.out")"
start_program "$program"
wait_window "$APP_PID"
activate "$WIN"
poll 10 said_since 0 "0,00 €" || fail "Orca did not present the window; it said: $(spoken | tr '\n' '|')"

# The window line by line: up to the heading, then down through the eleven lines.
press KP_Home "Molvendraautomat"
for _ in $(seq 10); do
    press KP_Page_Up ""
done

press Tab "0,10 € einwerfen"
for n in $(seq 1 13); do
    press space "Einwurf: $((n / 10)),$((n % 10))0 €"
done
press Tab "0,10 € zurücknehmen"
press Tab "Cola (1,30 €)"
press space "Wählbar: Ware entnehmen"
press shift+Tab "Ware entnehmen"
press space "Wählbar: +, -"

# Stopped, Orca writes out its debug log.
kill "$ORCA_PID"
expect_exit "$ORCA_PID" 0 10
# Each line: "TIME - SPEECH OUTPUT: 'TEXT'" and the voice, "{...}" or "[{...}]".
sed -n "s/^[0-9:.]* - SPEECH OUTPUT: '\(.*\)' *\[\{0,1\}{.*}\]\{0,1\}$/\1/p" "$log"
