#!/usr/bin/env bash
# Writes the seeds of a fuzz target's corpus into DIR, which keeps what libFuzzer has added to it;
# --fresh empties it first.
#   fuzz/seeds.sh [--fresh] amount|layout DIR
#   amount  one seed per way of reading the input and separator, so that each is reached from the start
#   layout  the real layout, and the broken ones of the tests as layouts of the real class; libFuzzer
#           names the corpus's files after their contents, so a seed that is there already is not doubled
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
fresh=0
[ "${1:-}" != --fresh ] || { fresh=1; shift; }
[ $# -eq 2 ] || { echo "usage: $0 [--fresh] amount|layout DIR" >&2; exit 2; }
target=$1 dir=$2
[ "$fresh" = 0 ] || rm -rf "$dir"
mkdir -p "$dir"
case "$target" in
amount)
  for mode in $(seq 0 15); do
    # shellcheck disable=SC2059  # the mode is the seed's first byte, written as an octal escape
    printf "\\$(printf %03o "$mode")\x3d\xcc\xcc\xcc\xcc\xcc\xcc\xcc\x9c\xff\x3f" >"$dir/seed$mode"
  done
  ;;
layout)
  cp "$root/src/app/U_form.json" "$dir/real-layout.json"
  for broken in "$root"/tests/layouts/*.json; do
    sed -E 's/"class": "TF_[A-Za-z]+"/"class": "TF_Molvendra"/' "$broken" >"$dir/$(basename "$broken")"
  done
  ;;
*) echo "usage: $0 [--fresh] amount|layout DIR" >&2; exit 2 ;;
esac
