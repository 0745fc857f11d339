#!/usr/bin/env bash
# Writes contest.script, the whole contest from launch: each level's own script from its tap on
# the level map on, in map order, moved in time so that it starts when the map is back from the
# level before and the level opens when the run gets there. Rerun it when a level's script
# changes: compose_contest.sh ZENTAVO
#
# Each level's events are shifted by the difference between the time its first scene opens in its
# own run and in the run composed so far; the tap on the map comes kMapWait seconds after the map
# is back, once the pin has walked on.
set -euo pipefail
zentavo=$1
here=$(cd "$(dirname "$0")" && pwd)
# Each level's own script: the first line of its button in levels.txt.
mapfile -t levels < <(awk '!/^[[:space:]]*(#|$)/ && !seen[$3]++ { print $1 }' "$here/levels.txt")
readonly kMapWait=8.0 kLaunchEvents=3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# run SCRIPT SECONDS: the trace of a headless run, as check_trace.sh makes it.
run() {
  rm -rf "$work/data"
  "$zentavo" --headless --seed 1 --data-dir "$work/data" --script "$1" --trace "$work/trace" \
    --seconds "$2" >/dev/null 2>&1
}
# events SCRIPT: its event lines, comments and blank lines dropped.
events() { grep -v -E '^[[:space:]]*(#|$)' "$1"; }
# scene_after T: "TIME NAME" of the first scene opened after time T in the last trace.
scene_after() { awk -v t="$1" '$2 == "scene" && $1 > t { print $1, $3; exit }' "$work/trace"; }
# last_map: the time the level map last opened in the last trace.
last_map() { awk '$2 == "scene" && $3 == "Level_Screen" { t = $1 } END { print t }' "$work/trace"; }
add() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a + b }'; }

out=$here/contest.script
{
  echo "# The whole contest from launch, composed by compose_contest.sh from each level's script:"
  echo "# title Play, Skip on card 1 and the first contestant, then levels 1 to 11 in map order."
  events "$here/level1.script" | head -n $kLaunchEvents
} >"$work/composed"

for level in "${levels[@]}"; do
  script=$here/$level.script
  events "$script" | tail -n +$((kLaunchEvents + 1)) >"$work/part"
  tap_own=$(head -n 1 "$work/part" | awk '{ print $1 }')
  run "$script" "$(add "$(events "$script" | tail -n 1 | awk '{ print $1 }')" 60)"
  read -r opens_own first_scene < <(scene_after "$tap_own")
  back_own=$(last_map)

  if [ "$level" = level1 ]; then
    shift_by=0
    head -n 1 "$work/part" >"$work/tap"
  else
    run "$work/composed" "$(add "$previous_end" 2)"
    tap=$(add "$(last_map)" $kMapWait)
    head -n 1 "$work/part" | awk -v t="$tap" '{ $1 = t; print }' >"$work/tap"
    cat "$work/composed" "$work/tap" >"$work/probe"
    run "$work/probe" "$(add "$tap" 20)"
    read -r opens scene < <(scene_after "$tap")
    if [ "$scene" != "$first_scene" ]; then
      echo "$level: the map tap at $tap opened ${scene:-nothing}, its own run opens $first_scene" >&2
      exit 1
    fi
    shift_by=$(add "$opens" "-$opens_own")
  fi
  {
    echo "# $level.script from its map tap on, $shift_by s later than in its own run."
    cat "$work/tap"
    tail -n +2 "$work/part" | awk -v d="$shift_by" '{ $1 = sprintf("%.2f", $1 + d); print }'
  } >>"$work/composed"
  previous_end=$(add "$back_own" "$shift_by")
  echo "$level: opens $first_scene at $(add "$opens_own" "$shift_by") s, back on the map at about $previous_end s"
done
cp "$work/composed" "$out"
echo "wrote $out"
