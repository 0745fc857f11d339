#!/usr/bin/env bash
# Launches without --seed play different contests; launches with the same --seed play the same one.
# check_seeding.sh ZENTAVO SCRIPT SECONDS WORKDIR
set -euo pipefail
zentavo=$1 script=$2 seconds=$3 work=$4
rm -rf "$work"
mkdir -p "$work"
run() {  # run NAME [extra zentavo arguments]
  local name=$1
  shift
  "$zentavo" --headless --data-dir "$work/$name.data" --script "$script" --trace "$work/$name.trace" \
    --seconds "$seconds" "$@" >/dev/null 2>&1
  grep -q ' log Contest totals ' "$work/$name.trace" || { echo "$name: the board never scored"; exit 1; }
}
totals() { grep ' log Contest totals ' "$work/$1.trace" | sed 's/^[0-9.]* //'; }

run seeded_a --seed 7
run seeded_b --seed 7
if ! cmp -s "$work/seeded_a.trace" "$work/seeded_b.trace"; then
  echo "two launches with --seed 7 differ:"
  diff "$work/seeded_a.trace" "$work/seeded_b.trace" | head -20
  exit 1
fi

# Three launches share all their totals by chance about once in a million runs.
for name in free_a free_b free_c; do run "$name"; done
distinct=$(for name in free_a free_b free_c; do totals "$name"; done | sort -u | wc -l)
if [ "$distinct" -lt 2 ]; then
  echo "three launches without --seed all played: $(totals free_a)"
  exit 1
fi
echo "--seed 7 repeats its trace; launches without it played $distinct different contests"
