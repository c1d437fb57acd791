#!/usr/bin/env bash
# The application title comes from the program file's name: without its folder, cut before the
# first full stop, every character after the first lower-cased. The desktop groups the window by
# it (WM_CLASS) and names the window's icon and taskbar entry by it (WM_ICON_NAME,
# _NET_WM_ICON_NAME); the window's caption stays "Molvendraautomat". Every property carries the
# title in its own encoding: UTF-8 in the _NET_ ones, Latin-1 in a STRING, and where Latin-1 cannot
# hold it, COMPOUND_TEXT for the icon name and one "?" for each character WM_CLASS cannot hold.
# From hostile names: a control character, or a byte that is no UTF-8, becomes "?" in the title,
# so that none reaches a property or the terminal (the message without a display names the title);
# a name that starts with its full stop stays whole; a program file deleted while it runs keeps its
# name, without the kernel's " (deleted)".
# Usage: title.sh PROGRAM
. "$(dirname "$0")/lib.sh"
program=$1

# file name|title
cases=(
    "AUTOMAT.EXE|Automat"
    "automat.neu.exe|automat"
    "mOLVENDRA|molvendra"
    "Größe.test|Größe"
    "ΩMEGA.bin|Ωmega"
    $'AUTO\e[2JMAT|Auto?[2jmat'
    $'Mol\aven\rdra\x7f\x01.exe|Mol?ven?dra??'
    $'Auto\tmat\n|Auto?mat?'
    $'\xc2\x9b31mAUTOMAT|?31mautomat'
    $'Auto\xff\xc3mat|Auto??mat'
    ".hidden|.hidden"
    ".exe|.exe"
    "...|..."
    "🍺AUTOMAT.exe|🍺automat"
    "Automat (deleted)|Automat (deleted)"
)

# bytes ENCODING TEXT: the text's bytes in the encoding as xprop prints them ("0x47, 0x72, 0x0").
bytes() {
    local b out=() encoded
    encoded=$(printf '%s' "$2" | iconv -f UTF-8 -t "$1" 2>/dev/null | od -An -v -tu1; exit "${PIPESTATUS[1]}") || return 1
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

# expect_names WIN TITLE WHAT: the window's names carry the title; WHAT names the case in messages.
expect_names() {
    local win=$1 title=$2 what=$3 latin1 class substituted leader utf8 w p value
    latin1=$(bytes LATIN1 "$title")
    if [ -n "$latin1" ]; then
        [ "$(property "$win" WM_ICON_NAME)" = "STRING = $latin1" ] ||
            fail "$what: WM_ICON_NAME is $(property "$win" WM_ICON_NAME), expected STRING = $latin1"
        class="$latin1, 0x0, $latin1, 0x0"
    else
        [ "$(property "$win" WM_ICON_NAME | cut -d' ' -f1)" = COMPOUND_TEXT ] &&
            [ "$(decoded "$win" WM_ICON_NAME)" = "\"$title\"" ] ||
            fail "$what: WM_ICON_NAME is $(property "$win" WM_ICON_NAME), expected \"$title\" in COMPOUND_TEXT"
        substituted=$(bytes LATIN1 "$(LC_ALL=C.UTF-8 sed 's/[^\x01-\xff]/?/g' <<<"$title")")
        class="$substituted, 0x0, $substituted, 0x0"
    fi
    [ "$(property "$win" WM_CLASS)" = "STRING = $class" ] ||
        fail "$what: WM_CLASS is $(property "$win" WM_CLASS), expected STRING = $class"
    [ "$(property "$win" _NET_WM_ICON_NAME)" = "UTF8_STRING = $(bytes UTF-8 "$title")" ] ||
        fail "$what: _NET_WM_ICON_NAME is $(property "$win" _NET_WM_ICON_NAME), expected \"$title\" in UTF-8"
    [ "$(xprop -id "$win" _NET_WM_NAME)" = "_NET_WM_NAME(UTF8_STRING) = \"$CAPTION\"" ] ||
        fail "$what: caption $(xprop -id "$win" _NET_WM_NAME)"
    [ "$(xprop -id "$win" WM_NAME)" = "WM_NAME(STRING) = \"$CAPTION\"" ] ||
        fail "$what: caption $(xprop -id "$win" WM_NAME)"
    # Qt's own hidden windows of the program (its client leader, its selection owner) are named
    # after the title too: no UTF-8 bytes in their Latin-1 names either.
    leader=$(xprop -id "$win" WM_CLIENT_LEADER | sed -n 's/.*window id # //p')
    [ -n "$leader" ] || fail "$what: no WM_CLIENT_LEADER"
    if [ -n "$latin1" ]; then
        [ "$(property "$leader" WM_NAME)" = "STRING = $latin1" ] ||
            fail "$what: the client leader's WM_NAME is $(property "$leader" WM_NAME), expected STRING = $latin1"
    else
        [ "$(decoded "$leader" WM_NAME)" = "\"$title\"" ] ||
            fail "$what: the client leader's WM_NAME is $(property "$leader" WM_NAME), expected \"$title\""
    fi
    # No window of the program's X client (the server hands a client ids under one base) has the
    # title's UTF-8 bytes in a STRING property.
    utf8=$(bytes UTF-8 "$title")
    if [ "$utf8" != "$latin1" ]; then
        for w in $(xwininfo -root -children | awk '$1 ~ /^0x/ {print $1}'); do
            (((w & ~0x1fffff) == (win & ~0x1fffff))) || continue
            for p in WM_NAME WM_ICON_NAME WM_CLASS; do
                value=$(property "$w" "$p")
                [[ $value == "STRING = "* && $value == *"$utf8"* ]] &&
                    fail "$what: window $w has the title's UTF-8 bytes in its $value"
            done
        done
    fi
}

# Bytes that act on a terminal: C0 controls but the line feed, DEL, and C1 controls in UTF-8.
has_controls() {
    LC_ALL=C grep -q $'[\x01-\x09\x0b-\x1f\x7f]\|\xc2[\x80-\x9f]' "$1"
}

start_desktop
for i in "${!cases[@]}"; do
    name=${cases[i]%%|*}
    title=${cases[i]#*|}
    what=$(printf '%q' "$name")  # the name itself would act on the terminal that shows the log
    # The program takes its name from its own file, so a link would not do: a copy.
    mkdir "$E2E_TMP/$i"
    copy="$E2E_TMP/$i/$name"
    cp "$program" "$copy"
    start_program "$copy"
    wait_window "$APP_PID"
    expect_names "$WIN" "$title" "$what"
    close_window "$WIN"
    expect_exit "$APP_PID" 0 3

    # The message on the terminal names the title, with nothing in it that acts.
    env -u DISPLAY -u WAYLAND_DISPLAY -u LC_ALL QT_QPA_PLATFORM=xcb LANG=de_DE.UTF-8 timeout 10 "$copy" 2>"$E2E_TMP/stderr"
    grep -qxF "$title cannot open its window: no display is available (is DISPLAY set?)." "$E2E_TMP/stderr" ||
        fail "$what: without a display, standard error is $(printf '%q' "$(cat "$E2E_TMP/stderr")")"
    has_controls "$E2E_TMP/stderr" && fail "$what: control characters on standard error: $(printf '%q' "$(cat "$E2E_TMP/stderr")")"
    ok "$what: application \"$title\" (WM_CLASS, WM_ICON_NAME, _NET_WM_ICON_NAME, standard error), caption \"$CAPTION\""
done

# A program file deleted while it runs: the kernel names it "AUTOMAT (deleted)". Started from an
# open descriptor of the file, which is deleted just before.
mkdir "$E2E_TMP/deleted"
copy="$E2E_TMP/deleted/AUTOMAT"
cp "$program" "$copy"
cat >"$E2E_TMP/deleted/start" <<EOF
#!/usr/bin/env bash
exec 3<"$copy" && rm "$copy" && exec /proc/self/fd/3
EOF
chmod +x "$E2E_TMP/deleted/start"
start_program "$E2E_TMP/deleted/start"
wait_window "$APP_PID"
[ "$(readlink "/proc/$APP_PID/exe")" = "$copy (deleted)" ] || fail "the program file is $(readlink "/proc/$APP_PID/exe")"
expect_names "$WIN" Automat "a deleted AUTOMAT"
close_window "$WIN"
expect_exit "$APP_PID" 0 3
ok "a program file deleted while it runs, \"AUTOMAT (deleted)\" to the kernel: application \"Automat\""
