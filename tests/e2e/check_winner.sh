#!/usr/bin/env bash
# Checks a trace of a run that ends in the winner announcement: the contestant crowned is the one
# the contest totals of the last score board choose (the highest total, ties to the higher number,
# the player's contestant when no board has scored), and it is his name the anchor calls out.
# check_winner.sh TRACE [PLAYER]
set -euo pipefail
trace=$1 player=${2:-1}
awk -v player="$player" '
  / log Contest totals / && !crowned { n = split($0, f, " "); a = f[n - 2]; b = f[n - 1]; c = f[n]; boards++ }
  / log Crowned contestant / && !crowned {
    for (i = 1; i <= NF; ++i) if ($i == "contestant") crowned = $(i + 1)
  }
  crowned && / sound (Kunal from India|Ethan from United States|Harry from England)\.mp3/ && !named {
    named = ($0 ~ /Kunal/) ? 1 : ($0 ~ /Ethan/) ? 2 : 3
  }
  END {
    if (!crowned) { print "no contestant was crowned"; exit 1 }
    if (!boards) { a = b = c = 0 }
    want = (a == 0 && b == 0 && c == 0) ? player : (c >= a && c >= b) ? 3 : (b >= a) ? 2 : 1
    printf "%d boards, totals %d %d %d: crowned %d, named %d, the totals choose %d\n", boards, a, b, c, crowned, named, want
    if (crowned != want || named != want) exit 1
  }' "$trace"
