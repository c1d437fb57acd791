# shellcheck shell=bash
# Sourced by the measuring scripts, which take --write-docs: each then writes what it has just
# measured into its own section of docs/measurements.md, between the lines
# "<!-- NAME: begin -->" and "<!-- NAME: end -->" (NAME the script's file name). What stands outside
# the markers is written by hand and kept.

# measurements_options "$@": sets write_docs (0 or 1) and, in args, the arguments left.
# shellcheck disable=SC2034  # both are the caller's
measurements_options() {
  write_docs=0
  args=()
  local arg
  for arg in "$@"; do
    if [ "$arg" = --write-docs ]; then
      write_docs=1
    else
      args+=("$arg")
    fi
  done
}

# measurements_machine: the line that says when and on what the figures were taken. The load
# average at the time is part of it: other work on the machine moves the times, not the counts.
measurements_machine() {
  local cpu load os
  cpu=$(sed -n 's/^model name[[:space:]]*: *//p' /proc/cpuinfo | head -1)
  load=$(cut -d' ' -f1 /proc/loadavg)
  os=$(. /etc/os-release 2>/dev/null && echo "${PRETTY_NAME:-}")
  printf '_Measured %s on %s, %s processors (%s), load average %s at the end of the run._\n' \
    "$(date -u +%Y-%m-%d)" "${os:-Linux}" "$(nproc)" "${cpu:-unknown processor}" "$load"
}

# write_measurements NAME FILE: replaces the section NAME of docs/measurements.md (or of the page
# MEASUREMENTS_DOC) with FILE's lines. Fails, leaving the page as it was, when the section's
# markers are not there once each.
write_measurements() {
  local name=$1 body=$2 doc new
  doc=${MEASUREMENTS_DOC:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/docs/measurements.md}
  new=$(mktemp "$(dirname "$doc")/.measurements.XXXXXX")
  if ! awk -v begin="<!-- $name: begin -->" -v end="<!-- $name: end -->" -v body="$body" '
    $0 == begin { if (state != 0) { bad = 1; exit } print; while ((getline line < body) > 0) print line; state = 1; next }
    $0 == end { if (state != 1) { bad = 1; exit } state = 2 }
    state != 1 { print }
    END { exit !bad && state == 2 ? 0 : 1 }' "$doc" >"$new"; then
    rm -f "$new"
    echo "$doc has no section $name, once, between <!-- $name: begin --> and <!-- $name: end -->" >&2
    return 1
  fi
  cat "$new" >"$doc"
  rm -f "$new"
  echo "Written: the section $name of $doc"
}
