#!/usr/bin/env bash
# Runs a command on an X server of its own (Xvfb, on a display it picks itself) with a window
# manager (openbox), then stops both by process id. The command's exit code is passed on.
# With MOLVENDRA_SCREEN_DPI set, the screen has that many pixels per inch, as a desktop
# announces it (Xft.dpi).
set -u
displayfile=$(mktemp)
cleanup() {
  [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null
  [ -n "${xserver:-}" ] && kill "$xserver" 2>/dev/null
  wait 2>/dev/null
  rm -f "$displayfile"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x800x24 ${MOLVENDRA_SCREEN_DPI:+-dpi "$MOLVENDRA_SCREEN_DPI"} -noreset -nolisten tcp 3>"$displayfile" 2>/dev/null &
xserver=$!
for _ in $(seq 200); do [ -s "$displayfile" ] && break; sleep 0.02; done
[ -s "$displayfile" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$displayfile")"
if [ -n "${MOLVENDRA_SCREEN_DPI:-}" ]; then
  echo "Xft.dpi: $MOLVENDRA_SCREEN_DPI" | xrdb -merge || { echo "xrdb failed" >&2; exit 1; }
fi

openbox --sm-disable >/dev/null 2>&1 &
wm=$!
for _ in $(seq 200); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.02
done

QT_QPA_PLATFORM=xcb "$@"
