#!/usr/bin/env bash
# scripts/jobs, which every script's builds and test runs take their parallelism from: JOBS when
# it is a whole number from 1, every core when unset or empty, refused otherwise.
#   jobs_check.sh SOURCE
set -uo pipefail
jobs="$1/scripts/jobs"
failed=0
expect() {  # expect JOBS_VALUE_OR_UNSET STATUS OUTPUT
  local out status
  if [ "$1" = unset ]; then
    out=$(env -u JOBS "$jobs" 2>&1)
  else
    out=$(JOBS=$1 "$jobs" 2>&1)
  fi
  status=$?
  if [ "$status" != "$2" ] || [[ $out != $3 ]]; then
    echo "JOBS=$1: status $status, printed '$out'; wanted $2 and '$3'"
    failed=1
  fi
}
cores=$(nproc)
expect unset 0 "$cores"
expect "" 0 "$cores"
expect 3 0 3
expect 12 0 12
for bad in 0 -2 abc 2x " 4"; do
  expect "$bad" 2 "*JOBS must be a whole number*"
done
[ $failed -eq 0 ] && echo "scripts/jobs holds"
exit $failed
