#!/usr/bin/env bash
# Runs the desktop host headless on a timed input script and checks its trace against a list of
# expected lines: check_trace.sh ZENTAVO SCRIPT EXPECTED TRACE [extra zentavo arguments]
#
# EXPECTED holds one text fragment a line, to be found in the trace in that order (each on a
# later trace line than the one before). A line "!FRAGMENT" asserts that no trace line after the
# last match contains FRAGMENT. Blank lines and lines starting with '#' are ignored.
#
# A run in which no screen reported itself (the host showed its own demo scene, or the game never
# got past its start) fails.
set -euo pipefail
zentavo=$1 script=$2 expected=$3 trace=$4
shift 4
data="${trace%.trace}.data"  # settings stay beside the trace, never in the user's data folder
rm -rf "$trace" "$data"
"$zentavo" --headless --seed 1 --data-dir "$data" --script "$script" --trace "$trace" "$@"
if ! grep -q '^[0-9.]* analytics ' "$trace"; then
  echo "no screen reported itself: the game did not run"
  exit 1
fi
awk -v expected="$expected" '
  BEGIN {
    n = 0
    while ((getline line < expected) > 0) {
      if (line ~ /^[ \t]*$/ || line ~ /^#/) continue
      want[++n] = line
    }
  }
  { trace[NR] = $0 }
  END {
    at = 0
    for (i = 1; i <= n; ++i) {
      if (substr(want[i], 1, 1) == "!") {
        fragment = substr(want[i], 2)
        for (j = at + 1; j <= NR; ++j) {
          if (index(trace[j], fragment)) {
            printf "trace line %d has \"%s\" after line %d: %s\n", j, fragment, at, trace[j]
            exit 1
          }
        }
        continue
      }
      for (j = at + 1; j <= NR && !index(trace[j], want[i]); ++j) {}
      if (j > NR) {
        printf "missing after trace line %d: %s\n", at, want[i]
        exit 1
      }
      at = j
    }
    printf "all %d expectations met in %d trace lines\n", n, NR
  }' "$trace"
