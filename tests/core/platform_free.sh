#!/usr/bin/env bash
# Fails when a file of the component layer includes a platform's header, or when the core suite's
# binary needs a Qt library. Usage: platform_free.sh COMPONENTS_DIR CORE_BINARY
set -euo pipefail
dir=$1
binary=$2
status=0
if grep -nE '^\s*#\s*include\s*[<"](Q[A-Za-z]*|X11/|xcb/|wayland-|windows\.h|winuser\.h|emscripten)' "$dir"/*.h "$dir"/*.cpp; then
  echo "the component layer includes a platform header (above)"
  status=1
fi
needed=$(objdump -p "$binary" | awk '/NEEDED/ {print $2}')
echo "$binary needs: $(echo $needed)"
if echo "$needed" | grep -qiE 'qt|x11|xcb'; then
  echo "the core suite links a platform library"
  status=1
fi
exit $status
