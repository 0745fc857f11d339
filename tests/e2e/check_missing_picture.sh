#!/usr/bin/env bash
# Plays a level's script on a copy of the pack that lacks one picture, and checks that the level
# goes exactly as with the whole pack (its expected trace, less the assertions that nothing is
# missing) and that the picture was indeed looked for:
#   check_missing_picture.sh ZENTAVO PACK PICTURE SCRIPT EXPECTED SCRATCH SECONDS
set -euo pipefail
zentavo=$1 pack=$2 picture=$3 script=$4 expected=$5 scratch=$6 seconds=$7
here=$(dirname "$0")
rm -rf "$scratch"
mkdir -p "$scratch/pack"
# Links to the pack's files (read as files of this folder), all but the one picture.
for file in "$pack"/*; do
  [ "$(basename "$file")" = "$picture" ] || ln -s "$file" "$scratch/pack/"
done
grep -v '^!missing asset' "$expected" >"$scratch/expected"
bash "$here/check_trace.sh" "$zentavo" "$script" "$scratch/expected" "$scratch/run.trace" \
  --seconds "$seconds" --assets "$scratch/pack"
if ! grep -qF "log missing asset: $picture" "$scratch/run.trace"; then
  echo "the level never looked for $picture"
  exit 1
fi
rm -rf "$scratch"
