#!/usr/bin/env bash
# Builds and runs the benchmarks, then prints for each pair the median times and the ratio of the
# program's path to its plain-Qt baseline against the target.
#   REPETITIONS repetitions of each benchmark (default 15)
#   --write-docs  also writes the table into its section of docs/measurements.md
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/measurements.sh
measurements_options "$@"
build=build
repetitions=${REPETITIONS:-15}

scripts/build.sh linux:molvendra_bench >/dev/null

out=$(mktemp)
table=$(mktemp)
trap 'rm -f "$out" "$table"' EXIT
# The environment of the test suites: offscreen, a German number format.
env QT_QPA_PLATFORM=offscreen LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 \
  "$build/bench/molvendra_bench" --benchmark_repetitions="$repetitions" \
  --benchmark_report_aggregates_only=true --benchmark_color=false | tee "$out"

echo
# Lines look like "BM_CreateForm_median   1022 us   1022 us   15": take the wall time, in ns.
status=0
awk -v table="$table" -v repetitions="$repetitions" -v pairs="BM_CreateForm:BM_CreateHandBuilt:1.30 BM_PurchaseCycle:BM_PurchaseCycleRawWrites:1.20 BM_PlusClick:BM_PlusRawWrites:- BM_AmountText:BM_ToCharsAlone:- BM_PlusStep:BM_PlusStepX87:- BM_AmountText:BM_AmountTextX87:0.10" '
  function ns(value, unit) {
    if (unit == "ns") return value
    if (unit == "us") return value * 1e3
    if (unit == "ms") return value * 1e6
    return value * 1e9
  }
  function show(t) { return t >= 1e6 ? sprintf("%.3f ms", t / 1e6) : t >= 1e3 ? sprintf("%.2f us", t / 1e3) : sprintf("%.1f ns", t) }
  $1 ~ /_median$/ { name = $1; sub(/_median$/, "", name); median[name] = ns($2, $3) }
  END {
    status = 0
    printf "%-18s %-26s %12s %12s %7s  %s\n", "program path", "baseline", "program", "baseline", "ratio", "target"
    printf "Medians of %d repetitions, wall time:\n\n", repetitions >table
    print "| path | baseline | the path | the baseline | ratio | goal |" >table
    print "|---|---|---|---|---|---|" >table
    n = split(pairs, list, " ")
    for (i = 1; i <= n; i++) {
      split(list[i], p, ":")
      if (!(p[1] in median) || !(p[2] in median)) { printf "%s: no result\n", p[1]; status = 1; continue }
      ratio = median[p[1]] / median[p[2]]
      verdict = p[3] == "-" ? "(none)" : sprintf("<= %.2fx %s", p[3], ratio <= p[3] ? "PASS" : "OVER")
      printf "%-18s %-26s %12s %12s %6.2fx  %s\n", substr(p[1], 4), substr(p[2], 4), show(median[p[1]]), show(median[p[2]]), ratio, verdict
      printf "| %s | %s | %s | %s | %.2f times | %s |\n", substr(p[1], 4), substr(p[2], 4), show(median[p[1]]), show(median[p[2]]), ratio, p[3] == "-" ? "none" : sprintf("at most %.2f times: %s", p[3], ratio <= p[3] ? "met" : "not met") >table
    }
    exit status
  }' "$out" || status=$?
# A table with a pair missing is not written.
if [ "$write_docs" = 1 ] && [ $status -eq 0 ]; then
  page=$(mktemp)
  { measurements_machine; echo; cat "$table"; } >"$page"
  write_measurements bench.sh "$page" || status=1
  rm -f "$page"
fi
exit $status
