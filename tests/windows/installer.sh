#!/usr/bin/env bash
# The installer under Wine, silent: it puts the 32-bit program under Program Files with a
# Start-menu entry and an entry in the list of installed programs, with its publisher; the program
# starts from its installed place. While it runs, neither the installer nor the uninstaller (as
# the list's silent command line starts it) touches anything, and both end with exit code 2; once
# it is closed both succeed, and the uninstall leaves Program Files as it found it.
# Usage: installer.sh SETUP.EXE WINDOWS_BUILD_DIR PREFIX_TEMPLATE   (the i686 build)
. "$(dirname "$0")/wine-lib.sh"
setup=$1
build=$2

start_wine "$3"
. "$(dirname "$0")/installer-lib.sh"
BEFORE=$(cd "$programs" && find . | sort)

wine "$setup" /S || fail "the silent install ended with exit code $?"
cmp -s "$build/src/app/Molvendra.exe" "$programs/Molvendra/Molvendra.exe" ||
    fail "no 32-bit program in Program Files (x86)\\Molvendra: $(ls -la "$programs/Molvendra" 2>&1)"
[ -e "$programs/Molvendra/Uninstall.exe" ] || fail "no uninstaller beside the program"
[ -e "$menu/Molvendra.lnk" ] || fail "no Start-menu entry: $(ls "$menu")"
# The licences beside the program, with Windows' line ends: ours, and those of what the program and
# the installer's stub are made of.
notices=$programs/Molvendra/NOTICES.txt
for part in 'Copyright 2026 The Molvendra developers' 'GCC RUNTIME LIBRARY EXCEPTION' 'mingw-w64 run-time' \
    'nlohmann-json' 'NSIS 3.08 installer stub'; do
    grep -qF "$part" "$notices" 2>/dev/null || fail "NOTICES.txt beside the program lacks \"$part\": $(ls "$programs/Molvendra")"
done
[ "$(grep -c $'\r$' "$notices")" = "$(wc -l <"$notices")" ] || fail "NOTICES.txt has lines without Windows' line end"
ok "installed: Program Files (x86)\\Molvendra\\Molvendra.exe, its notices, its uninstaller, the Start-menu entry"
# The 32-bit installer writes the 32-bit view of the registry, where Windows lists the programs.
# The uninstaller runs in its folder (_?=), so that its exit code reaches whoever started it.
entry=$(wine reg query "$key" /reg:32 2>/dev/null | tr -d '\r')
for value in 'DisplayName +REG_SZ +Molvendra$' 'Publisher +REG_SZ +The Molvendra developers$' \
    'UninstallString +REG_SZ +"C:\\Program Files \(x86\)\\Molvendra\\Uninstall.exe" _\?=C:\\Program Files \(x86\)\\Molvendra$' \
    'QuietUninstallString +REG_SZ +"C:\\Program Files \(x86\)\\Molvendra\\Uninstall.exe" /S _\?=C:\\Program Files \(x86\)\\Molvendra$'; do
    grep -Eq "$value" <<<"$entry" || fail "the list of installed programs lacks $value: $entry"
done
ok "listed among the installed programs, with its publisher and its silent uninstall"
uninstall=$(entry_value QuietUninstallString)

start_machine "$build" "$INSTALLED"
read_windows "$CLIENT" --process Molvendra.exe
expect_json "started from its installed place: the window and the application window \"Molvendra\"" \
    '[.windows[] | select(.visible) | .title] | sort == (["Molvendra", "'"$CAPTION"'"] | sort)'
installed=$(installation)

wine "$setup" /S
code=$?
[ "$code" = 2 ] || fail "a silent install over the running program ended with exit code $code"
[ "$(installation)" = "$installed" ] || fail "a silent install over the running program changed: $(diff <(echo "$installed") <(installation))"
ok "a silent install over the running program ends with exit code 2 and changes nothing"

run_command_line "$uninstall"
code=$?
[ "$code" = 2 ] || fail "a silent uninstall of the running program ended with exit code $code"
[ "$(installation)" = "$installed" ] || fail "a silent uninstall of the running program changed: $(diff <(echo "$installed") <(installation))"
ok "a silent uninstall of the running program ends with exit code 2 and changes nothing"

wmctrl -c "$CAPTION"
expect_exit "$APP_PID" 0 "$WAIT_SECONDS"
ok "closed, exit code 0"

wine "$setup" /S || fail "the silent install over the closed program ended with exit code $?"
if [ "$(installation)" = "$installed" ] || ! cmp -s "$build/src/app/Molvendra.exe" "$programs/Molvendra/Molvendra.exe"; then
    fail "the silent install over the closed program did not write it anew: $(installation)"
fi
ok "once it is closed, the silent install writes it anew"

# The uninstaller's file goes a moment after its end, by a copy of it in the temporary folder.
run_command_line "$uninstall" || fail "the silent uninstall ended with exit code $?"
poll "$WAIT_SECONDS" uninstalled || fail "left behind, or Program Files differs from before the install: $(installation)"
ok "uninstalled: no folder, no Start-menu entry, no entry in the list; Program Files as before"
