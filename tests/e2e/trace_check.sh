#!/usr/bin/env bash
# Runs zentavo headless with a trace and checks that the trace holds each expected line pattern
# (grep -E), in the given order.
# usage: trace_check.sh ZENTAVO TRACE_FILE PATTERN... -- [zentavo arguments]
set -euo pipefail
zentavo=$1 trace=$2
shift 2
patterns=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do patterns+=("$1"); shift; done
[ $# -gt 0 ] && shift
rm -f "$trace"
"$zentavo" --headless --trace "$trace" "$@"
line=0
for p in "${patterns[@]}"; do
  found=$(tail -n +"$((line + 1))" "$trace" | grep -n -E -m1 -- "$p" | cut -d: -f1 || true)
  if [ -z "$found" ]; then
    echo "trace_check: no line matching '$p' after line $line of $trace" >&2
    cat "$trace" >&2
    exit 1
  fi
  line=$((line + found))
done
