#!/usr/bin/env bash
# A Google Test suite as a Windows program under Wine: the core suite (tests/core) and the money test
# (tests/portable). Its exit code alone proves nothing (a Wine without 32-bit support fails to start
# a 32-bit program and still ends with 0): the test passes only on the result file the program
# itself writes.
# Usage: gtest.sh SUITE.EXE PREFIX_TEMPLATE
. "$(dirname "$0")/wine-lib.sh"
program=$1

start_wine_prefix "$2"
result=$E2E_TMP/result.json
wine "$program" --gtest_output="json:$(windows_path "$result")"
code=$?
[ -s "$result" ] || fail "$program wrote no result: it did not run"
summary=$(jq -c '{tests, failures, errors, disabled}' "$result")
[ "$(jq '.tests > 0 and .failures == 0 and .errors == 0' "$result")" = true ] || fail "$summary"
[ "$code" = 0 ] || fail "exit code $code after $summary"
ok "$summary, exit code 0"
