#!/usr/bin/env bash
# The measuring scripts' sections of docs/measurements.md: each script writes one that the page has,
# once; writing one replaces it alone, keeps the text around it byte for byte, and a page whose
# markers are missing or doubled is left as it was.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=../scripts/measurements.sh
. "$root/scripts/measurements.sh"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

for script in measure-startup.sh measure-startup-windows.sh measure-web.sh bench.sh; do
  grep -q "^ *write_measurements $script " "$root/scripts/$script" || fail "$script writes no section of its own name"
  for marker in begin end; do
    n=$(grep -cxF "<!-- $script: $marker -->" "$root/docs/measurements.md")
    [ "$n" = 1 ] || fail "docs/measurements.md has the $marker of $script's section $n times"
  done
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/Mein Ordner ä"
export MEASUREMENTS_DOC="$tmp/Mein Ordner ä/page.md"
page() {
  printf '# Hand-written\n\nText before, with a \\ and an & and ä.\n\n<!-- a.sh: begin -->\nold a\n<!-- a.sh: end -->\n'
  printf '\nBetween.\n<!-- b.sh: begin -->\nold b\n%s\n<!-- b.sh: end -->\nAfter.\n' "$1"
}
printf 'new b: 1.05 times\n\\1 & ä\n\n| a | b |\n' >"$tmp/body"

page "" >"$MEASUREMENTS_DOC"
write_measurements b.sh "$tmp/body" >/dev/null || fail "the section b.sh was not written"
{ page "" | sed -n '1,/<!-- b.sh: begin -->/p'; cat "$tmp/body"; page "" | sed -n '/<!-- b.sh: end -->/,$p'; } >"$tmp/expected"
cmp -s "$tmp/expected" "$MEASUREMENTS_DOC" || fail "writing b.sh gave $(diff "$tmp/expected" "$MEASUREMENTS_DOC")"

# Broken pages stay as they were.
for broken in "no end" "doubled begin" "end first"; do
  case "$broken" in
  "no end") page "" | grep -vxF '<!-- b.sh: end -->' ;;
  "doubled begin") page "<!-- b.sh: begin -->" ;;
  "end first") page "" | sed 's/<!-- b.sh: begin -->/<!-- b.sh: END -->/; s/<!-- b.sh: end -->/<!-- b.sh: begin -->/; s/<!-- b.sh: END -->/<!-- b.sh: end -->/' ;;
  esac >"$MEASUREMENTS_DOC"
  cp "$MEASUREMENTS_DOC" "$tmp/before"
  if write_measurements b.sh "$tmp/body" >/dev/null 2>&1; then
    fail "a page with $broken was written"
  fi
  cmp -s "$tmp/before" "$MEASUREMENTS_DOC" || fail "a page with $broken was changed"
done
[ -z "$(find "$tmp/Mein Ordner ä" -name '.measurements.*')" ] || fail "a temporary page was left behind"

[ "$failures" -eq 0 ] || exit 1
echo "measurements page: every section once, written in place"
