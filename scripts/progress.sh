#!/usr/bin/env bash
# A build's output filter: everything into LOG (appended), and to the terminal only the build's
# progress lines ("[ 42%] Building CXX object ...") and the lines that match EXTRA, if given.
#   some build 2>&1 | scripts/progress.sh LOG [EXTRA]
# Ends with 0 also when no line matched, so that a pipeline's status is the build's.
log=$1
pattern='^\[ *[0-9]+%\] (Building|Linking)'
[ -z "${2:-}" ] || pattern="$pattern|$2"
tee -a "$log" | { grep --line-buffered -E -- "$pattern" || true; }
