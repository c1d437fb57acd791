#!/usr/bin/env bash
# Debian's hardening-check on each PROGRAM: every line "yes". Two lines may say less, each for its
# reason only, and then what they stand for is checked another way:
# - "Stack clash protection: unknown": hardening-check finds the protection by the probe loop of a
#   stack frame larger than a page, which a program without such frames does not have. It is
#   "yes" as soon as there is one; "no" never passes.
# - "Control flow integrity: no": the linker marks a program as protected only when every object
#   it links is marked, and where the C library's own start files are not (Debian 12's), it drops
#   the mark. Then every function run through the program's .init_array (its static constructors,
#   called indirectly, from each of its libraries) must begin with endbr64, as -fcf-protection
#   compiles it.
# Usage: hardening.sh PROGRAM...
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 PROGRAM..." >&2; exit 2; }
command -v hardening-check >/dev/null || { echo "FAIL: hardening-check (devscripts) is not installed" >&2; exit 1; }

start_files_marked() {
    local start
    start=$(${CXX:-c++} -print-file-name=Scrt1.o)
    readelf -n "$start" 2>/dev/null | grep -q 'x86 feature: IBT, SHSTK'
}

# The functions that .init_array names, found from its relocations (the program is PIE), each
# checked for endbr64 as its first instruction.
constructors_protected() {
    local program=$1 start size end offset address count=0
    read -r start size < <(readelf -S -W "$program" |
        awk '$2 == ".init_array" { print $4, $6 } $3 == ".init_array" { print $5, $7 }')
    [ -n "${start:-}" ] || { echo "FAIL: $program has no .init_array" >&2; return 1; }
    end=$((0x$start + 0x$size))
    while read -r offset address; do
        ((0x$offset >= 0x$start && 0x$offset < end)) || continue
        local first
        first=$(objdump -d --no-show-raw-insn --start-address="0x$address" --stop-address=$((0x$address + 4)) "$program" |
            awk '/^ *[0-9a-f]+:/ { $1 = ""; print; exit }')
        [[ $first == *endbr64* ]] || { echo "FAIL: $program: the constructor at 0x$address begins with$first, not endbr64" >&2; return 1; }
        count=$((count + 1))
    done < <(readelf -r -W "$program" | awk '$3 == "R_X86_64_RELATIVE" { print $1, $4 }')
    [ "$count" -gt 0 ] || { echo "FAIL: $program: no constructor found in .init_array" >&2; return 1; }
    echo "ok: $program: its $count constructors begin with endbr64"
}

status=0
for program in "$@"; do
    report=$(hardening-check "$program" 2>&1 || true)
    echo "$report"
    lines=0
    while IFS= read -r line; do
        [[ $line == " "*:* ]] || continue
        lines=$((lines + 1))
        value=${line#*: }
        name=${line%%: *}
        name=${name# }
        [[ $value == yes* ]] && continue
        if [[ $name == "Stack clash protection" && $value == "unknown, no -fstack-clash-protection instructions found" ]]; then
            echo "ok: $program: no stack frame larger than a page to probe"
        elif [[ $name == "Control flow integrity" && $(uname -m) == x86_64 ]] && ! start_files_marked; then
            echo "ok: $program: the C library's start files carry no control-flow mark, so the linker drops the program's"
            constructors_protected "$program" || status=1
        else
            echo "FAIL: $program: $name: $value" >&2
            status=1
        fi
    done <<<"$report"
    # Every property it knows, each on a line of its own: a report of fewer is no report.
    [ "$lines" -eq 7 ] || { echo "FAIL: $program: hardening-check reported $lines properties, not 7" >&2; status=1; }
done
exit $status
