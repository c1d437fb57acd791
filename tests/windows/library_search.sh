#!/usr/bin/env bash
# The libraries the program loads itself come from the system folder only: started from a folder
# where oleacc.dll and uiautomationcore.dll of someone else's lie beside it (a Downloads folder),
# it loads neither, neither when an automation client first asks for its controls nor when a click
# is announced to a screen reader, and the client reads the names the program gives.
# Wine prefers its own built-in system libraries to files of the same name; as Windows, it is told
# to take the first file it finds, so that a library found beside the program would be loaded.
# Usage: library_search.sh WINDOWS_BUILD_DIR PREFIX_TEMPLATE   (the build of one architecture)
. "$(dirname "$0")/wine-lib.sh"
build=$1
planted=(oleacc.dll uiautomationcore.dll)

export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;oleacc,uiautomationcore=n,b"
set_decimal_symbol ","
# A screen reader is running, as the system's flag says: a click is announced.
set_registry 'HKCU\Control Panel\Accessibility\Blind Access' On 1
start_wine "$2"
downloads="$WINEPREFIX/drive_c/users/Public/Downloads"
mkdir -p "$downloads"
cp "$build/src/app/Molvendra.exe" "$downloads/"
for library in "${planted[@]}"; do
    cp "$build/tests/windows/planted_library.dll" "$downloads/$library"
done

start_machine "$build" 'C:\users\Public\Downloads\Molvendra.exe'
read_machine --accessible --only L_Warensorte --only B_Plus
JQ_SHOW='[.windows[0].controls[] | select(.name | IN("L_Warensorte", "B_Plus")) | [.name, .accessible.name, .accessible.description]]'
expect_json "the controls read with the program's own names" "$JQ_SHOW"' ==
    [["L_Warensorte", "Sorte: leer", null], ["B_Plus", "+", "0,10 € einwerfen"]]'
click_control B_Plus
expect_machine "a click on + is taken" '[.windows[0].controls[] | select(.name == "E_Geldeinwurf") | .text] == ["0,10 €"]'
# The announcement is made, or given up, before the click's handler returns.
wmctrl -c "$CAPTION"
expect_exit "$APP_PID" 0 "$WAIT_SECONDS"
loaded=$(cd "$downloads" && ls -- *.loaded 2>/dev/null)
[ -z "$loaded" ] || fail "loaded from beside the program: ${loaded//.loaded/}"
ok "neither ${planted[*]} beside the program was loaded"
