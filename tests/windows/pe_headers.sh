#!/usr/bin/env bash
# What the executable's headers claim, as Windows' loader reads them: Windows 7 (OS and
# subsystem version 6.1) as the oldest system; address-space layout randomisation with the
# relocations it needs, the 64-bit one's high-entropy range, no execution of data, no shims for
# terminal servers; no time stamp; and every imported function one that Windows 7 has
# (windows7-imports.txt, each with the oldest Windows its documentation names).
# Usage: pe_headers.sh WINDOWS_BUILD_DIR ARCH   (the build of one architecture, i686 or x86_64)
set -u
here=$(dirname "$0")
build=$1
arch=$2
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# header FIELD: the value objdump gives the optional header's FIELD.
header() {
    awk -v field="$1" '$1 == field { print $2; exit }' <<<"$dump"
}

declare -A known
while read -r dll function minimum; do
    known["$dll $function"]=$minimum
done < <(grep -v '^#' "$here/windows7-imports.txt")

declare -A wanted=([DYNAMIC_BASE]=0x0040 [NX_COMPAT]=0x0100 [TERMINAL_SERVER_AWARE]=0x8000 [HIGH_ENTROPY_VA]=0x0020)
exe=$build/src/app/Molvendra.exe
dump=$("$arch-w64-mingw32-objdump" -p "$exe") || { fail "objdump -p $exe"; exit 1; }
if [ "$arch" = x86_64 ]; then magic=020b; else magic=010b; fi
[ "$(header Magic)" = "$magic" ] || fail "$arch: magic $(header Magic), expected $magic"

for field in OSystemVersion SubsystemVersion; do
    version="$(header "Major$field").$(header "Minor$field")"
    [ "$version" = 6.1 ] || fail "$arch: $field $version, expected 6.1 (Windows 7)"
done

flags=$((16#$(header DllCharacteristics)))
for flag in "${!wanted[@]}"; do
    set=$(((flags & wanted[$flag]) != 0))
    # The high-entropy range is the 64-bit address space's.
    expected=1
    [ "$flag" = HIGH_ENTROPY_VA ] && [ "$arch" = i686 ] && expected=0
    [ "$set" = "$expected" ] || fail "$arch: $flag is $set, expected $expected (DllCharacteristics $(header DllCharacteristics))"
done
# A base that may move needs the relocations to move it by.
grep -q '^PE File Base Relocations' <<<"$dump" || fail "$arch: no base relocations, which DYNAMIC_BASE needs"

# TimeDateStamp: the file header's second field, after the signature "PE\0\0" and the machine.
pe=$(od -An -t u4 -j 60 -N 4 "$exe" | tr -d ' ')
stamp=$(od -An -t u4 -j $((pe + 8)) -N 4 "$exe" | tr -d ' ')
[ "$stamp" = 0 ] || fail "$arch: TimeDateStamp $stamp, expected none (0)"

imports=$(awk '/^\tDLL Name: /{dll=$3; next} dll && /^\t[0-9a-f]+\t +[0-9]+ +[^ ]+$/{print dll, $3} /^$/{dll=""}' <<<"$dump")
[ "$(wc -l <<<"$imports")" -gt 50 ] || fail "$arch: read only $(wc -l <<<"$imports") imports: $imports"
while read -r dll function; do
    case ${known["$dll $function"]:-} in
        2000 | XP | Vista | 7) ;;
        "") fail "$arch: imports $dll $function, which windows7-imports.txt does not list" ;;
        *) fail "$arch: imports $dll $function, listed for Windows ${known["$dll $function"]}" ;;
    esac
done <<<"$imports"
dlls=$(awk '{print $1}' <<<"$imports" | sort -u | paste -sd ' ')
[ "$dlls" = "GDI32.dll KERNEL32.dll USER32.dll msvcrt.dll" ] || fail "$arch: imports from $dlls"

[ "$failures" = 0 ] && echo "ok: $arch: Windows 6.1, DllCharacteristics $(header DllCharacteristics), no time stamp, $(wc -l <<<"$imports") imports from $dlls, each in Windows 7"
exit $((failures > 0))
