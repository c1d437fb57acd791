#!/usr/bin/env bash
# The README's run command as a newcomer meets it, in a copy of the source as a fresh clone has it,
# in a folder whose path holds a space and an "ä":
# scripts/run.sh asks apt for none of the tests' packages, builds the program alone, without
# warnings as errors and with its progress shown, and opens the window.
# Usage: run_command.sh BUILD_DIR
. "$(dirname "$0")/../e2e/lib.sh"
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)

clone="$E2E_TMP/Mein Klon ä"
mkdir "$clone"
excludes=(--exclude=./.git --exclude='./build*' --exclude=./out --exclude=node_modules)
[[ $build == "$root"/* ]] && excludes+=(--exclude="./${build#"$root"/}")
tar -C "$root" "${excludes[@]}" -cf - . | tar -C "$clone" -xf -
# What the scripts ask apt for is recorded on the way to the real installer.
mv "$clone/scripts/install-missing.sh" "$clone/scripts/install-missing.real.sh"
cat >"$clone/scripts/install-missing.sh" <<'EOF'
#!/usr/bin/env bash
printf '%s\n' "$@" >>"$(dirname "$0")/../asked"
exec "$(dirname "$0")/install-missing.real.sh" "$@"
EOF
chmod +x "$clone/scripts/install-missing.sh"

start_desktop
start=$(now_ms)
(cd "$clone" && exec env -u MOLVENDRA_WERROR -u BUILD_DIR scripts/run.sh) >"$E2E_TMP/run.log" 2>&1 &
APP_PID=$!
STARTED+=("$APP_PID")
STDERR_LOG[$APP_PID]="$E2E_TMP/run.log"
# The build comes first: minutes on a small machine.
shown_or_ended() { found_window "$APP_PID" "$CAPTION" || ended "$APP_PID"; }
poll 900 shown_or_ended || fail "no window within 900 s: $(tail -20 "$E2E_TMP/run.log")"
running "$APP_PID" || fail "run.sh ended without a window: $(tail -30 "$E2E_TMP/run.log")"
WIN=$FOUND
ok "the window is shown $(($(now_ms) - start)) ms after scripts/run.sh started"

for package in libgtest-dev libbenchmark-dev xvfb openbox tesseract-ocr weston lintian debhelper qemu-user-static \
    g++-i686-linux-gnu g++-aarch64-linux-gnu at-spi2-core python3-pyatspi; do
    ! grep -qx -- "$package" "$clone/asked" || fail "run.sh asks for $package, which only the tests need"
done
grep -qx qt6-base-dev "$clone/asked" && grep -qx fonts-liberation "$clone/asked" ||
    fail "run.sh does not ask for Qt and the font: $(tr '\n' ' ' <"$clone/asked")"
ok "run.sh asks for $(tr '\n' ' ' <"$clone/asked")"

grep -Eq '^\[ *[0-9]+%\] Building CXX object src/app/' "$E2E_TMP/run.log" ||
    fail "no build progress shown: $(head -20 "$E2E_TMP/run.log")"
ok "build progress shown ($(grep -Ec '^\[ *[0-9]+%\]' "$E2E_TMP/run.log") lines)"

[ -x "$clone/build/src/app/Molvendra" ] || fail "no program in build/src/app"
built=$(find "$clone/build" -type f -executable -name 'tst_*' -o -type f -executable -name 'molvendra_*' | sort)
[ -z "$built" ] || fail "run.sh built tests or benchmarks: $built"
! grep -rqs -- -Werror "$clone/build/src" --include=flags.make || fail "run.sh builds with -Werror"
ok "the program alone was built, without -Werror"
"$(dirname "$0")/hardening.sh" "$clone/build/src/app/Molvendra" >"$E2E_TMP/hardening.log" 2>&1 ||
    fail "the program run.sh builds is not hardened: $(cat "$E2E_TMP/hardening.log")"
ok "the program run.sh builds is hardened"

close_window "$WIN"
expect_exit "$APP_PID" 0 5
ok "closed, exit code 0"
