#!/usr/bin/env bash
# A clone in a folder whose path holds a space and an "ä": the configure preset PRESET and the build
# of its TARGETS in it (comma-separated), under the C locale, whose character set is ASCII: every
# tool of the build must take the path as it is. The installer, when among the targets, is made.
# Usage: unusual_path.sh PRESET TARGETS
. "$(dirname "$0")/../e2e/lib.sh"
root=$(cd "$(dirname "$0")/../.." && pwd)
preset=$1
IFS=, read -ra targets <<<"$2"

clone="$E2E_TMP/Automat für alle/Molvendra ä"
mkdir -p "$clone"
tar -C "$root" --exclude=./.git --exclude='./build*' --exclude=./out --exclude=node_modules -cf - . | tar -C "$clone" -xf -
log="$E2E_TMP/build.log"
(cd "$clone" && export LC_ALL=C && cmake --preset "$preset" &&
    cmake --build --preset "$preset" --target "${targets[@]}" --parallel 2) >"$log" 2>&1 ||
    fail "the $preset build of ${targets[*]} from \"$clone\" under LC_ALL=C failed: $(tail -30 "$log")"
built=$(grep -c '^\[ *[0-9]*%\] Building' "$log")
[ "$built" -gt 0 ] || fail "nothing was compiled: $(tail -20 "$log")"
if [[ " ${targets[*]} " == *" installer "* ]]; then
    [ -n "$(find "$clone/build" -name Molvendra-Setup.exe -size +100k)" ] || fail "no installer was made: $(tail -20 "$log")"
fi
ok "$preset: ${targets[*]} built from \"$clone\" under LC_ALL=C ($built sources)"
