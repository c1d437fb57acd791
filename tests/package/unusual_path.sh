#!/usr/bin/env bash
# A clone in a folder whose path holds a space and an "ä": the configure preset PRESET and the build
# of its TARGETS in it (comma-separated).
# Usage: unusual_path.sh PRESET TARGETS
. "$(dirname "$0")/../e2e/lib.sh"
root=$(cd "$(dirname "$0")/../.." && pwd)
preset=$1
IFS=, read -ra targets <<<"$2"

clone="$E2E_TMP/Automat für alle/Molvendra ä"
mkdir -p "$clone"
tar -C "$root" --exclude=./.git --exclude='./build*' --exclude=./out --exclude=node_modules -cf - . | tar -C "$clone" -xf -
log="$E2E_TMP/build.log"
(cd "$clone" && cmake --preset "$preset" && cmake --build --preset "$preset" --target "${targets[@]}" --parallel 2) >"$log" 2>&1 ||
    fail "the $preset build of ${targets[*]} from \"$clone\" failed: $(tail -30 "$log")"
built=$(grep -c '^\[ *[0-9]*%\] Building' "$log")
[ "$built" -gt 0 ] || fail "nothing was compiled: $(tail -20 "$log")"
ok "$preset: ${targets[*]} built from \"$clone\" ($built sources)"
