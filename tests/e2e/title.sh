#!/usr/bin/env bash
# The application title comes from the program file's name: without its folder, cut before the
# first full stop, every character after the first lower-cased. The desktop groups the window by
# it (WM_CLASS) and names the window's icon and taskbar entry by it (WM_ICON_NAME,
# _NET_WM_ICON_NAME); the window's caption stays "Molvendraautomat". Every property carries the
# title in its own encoding: UTF-8 in the _NET_ ones, Latin-1 in a STRING, and where Latin-1 cannot
# hold it, COMPOUND_TEXT for the icon name and "?" for the characters WM_CLASS cannot hold.
# Usage: title.sh PROGRAM
. "$(dirname "$0")/lib.sh"
program=$1

# file name -> title
cases=(
    "AUTOMAT.EXE Automat"
    "automat.neu.exe automat"
    "mOLVENDRA molvendra"
    "Größe.test Größe"
    "ΩMEGA.bin Ωmega"
)

# bytes ENCODING TEXT: the text's bytes in the encoding as xprop prints them ("0x47, 0x72, 0x0").
bytes() {
    local b out=() encoded
    encoded=$(printf '%s' "$2" | iconv -f UTF-8 -t "$1" | od -An -v -tu1) || return 1
    for b in $encoded; do
        out+=("$(printf '0x%x' "$b")")
    done
    local IFS=,
    echo "${out[*]}" | sed 's/,/, /g'
}

# property WIN NAME: NAME's type and value as bytes, "TYPE = 0x.., 0x.."
property() {
    xprop -id "$1" -f "$2" 8x "$2" | sed -n "s/^$2(\([A-Z0-9_]*\)) = /\1 = /p"
}

# A UTF-8 locale for xprop's own decoding of COMPOUND_TEXT.
decoded() {
    LC_ALL=C.UTF-8 xprop -id "$1" "$2" | sed -n "s/^$2([A-Z_]*) = //p"
}

start_desktop
for case in "${cases[@]}"; do
    read -r name title <<<"$case"
    # The program takes its name from its own file, so a link would not do: a copy.
    mkdir "$E2E_TMP/$name.dir"
    cp "$program" "$E2E_TMP/$name.dir/$name"
    start_program "$E2E_TMP/$name.dir/$name"
    wait_window "$APP_PID"

    latin1=$(bytes LATIN1 "$title" 2>/dev/null)
    if [ -n "$latin1" ]; then
        [ "$(property "$WIN" WM_ICON_NAME)" = "STRING = $latin1" ] ||
            fail "$name: WM_ICON_NAME is $(property "$WIN" WM_ICON_NAME), expected STRING = $latin1"
        class="$latin1, 0x0, $latin1, 0x0"
    else
        [ "$(property "$WIN" WM_ICON_NAME | cut -d' ' -f1)" = COMPOUND_TEXT ] &&
            [ "$(decoded "$WIN" WM_ICON_NAME)" = "\"$title\"" ] ||
            fail "$name: WM_ICON_NAME is $(property "$WIN" WM_ICON_NAME), expected \"$title\" in COMPOUND_TEXT"
        substituted=$(bytes LATIN1 "$(LC_ALL=C.UTF-8 sed 's/[^\x01-\xff]/?/g' <<<"$title")")
        class="$substituted, 0x0, $substituted, 0x0"
    fi
    [ "$(property "$WIN" WM_CLASS)" = "STRING = $class" ] ||
        fail "$name: WM_CLASS is $(property "$WIN" WM_CLASS), expected STRING = $class"
    [ "$(property "$WIN" _NET_WM_ICON_NAME)" = "UTF8_STRING = $(bytes UTF-8 "$title")" ] ||
        fail "$name: _NET_WM_ICON_NAME is $(property "$WIN" _NET_WM_ICON_NAME), expected \"$title\" in UTF-8"
    [ "$(xprop -id "$WIN" _NET_WM_NAME)" = "_NET_WM_NAME(UTF8_STRING) = \"$CAPTION\"" ] ||
        fail "$name: caption $(xprop -id "$WIN" _NET_WM_NAME)"
    [ "$(xprop -id "$WIN" WM_NAME)" = "WM_NAME(STRING) = \"$CAPTION\"" ] ||
        fail "$name: caption $(xprop -id "$WIN" WM_NAME)"
    # Qt's own hidden windows of the program (its client leader, its selection owner) are named
    # after the title too: no UTF-8 bytes in their Latin-1 names either.
    leader=$(xprop -id "$WIN" WM_CLIENT_LEADER | sed -n 's/.*window id # //p')
    [ -n "$leader" ] || fail "$name: no WM_CLIENT_LEADER"
    if [ -n "$latin1" ]; then
        [ "$(property "$leader" WM_NAME)" = "STRING = $latin1" ] ||
            fail "$name: the client leader's WM_NAME is $(property "$leader" WM_NAME), expected STRING = $latin1"
    else
        [ "$(decoded "$leader" WM_NAME)" = "\"$title\"" ] ||
            fail "$name: the client leader's WM_NAME is $(property "$leader" WM_NAME), expected \"$title\""
    fi
    # No window of the program's X client (the server hands a client ids under one base) has the
    # title's UTF-8 bytes in a STRING property.
    utf8=$(bytes UTF-8 "$title")
    if [ "$utf8" != "$latin1" ]; then
        for w in $(xwininfo -root -children | awk '$1 ~ /^0x/ {print $1}'); do
            (((w & ~0x1fffff) == (WIN & ~0x1fffff))) || continue
            for p in WM_NAME WM_ICON_NAME WM_CLASS; do
                value=$(property "$w" "$p")
                [[ $value == "STRING = "* && $value == *"$utf8"* ]] &&
                    fail "$name: window $w has the title's UTF-8 bytes in its $value"
            done
        done
    fi
    close_window "$WIN"
    expect_exit "$APP_PID" 0 3
    ok "$name: application \"$title\" (WM_CLASS, WM_ICON_NAME, _NET_WM_ICON_NAME), caption \"$CAPTION\""
done
