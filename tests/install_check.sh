#!/usr/bin/env bash
# Installs a built tree into a scratch prefix and runs the installed game headless from an
# unrelated folder: it must find its own installed pack, and only that one.
#   install_check.sh BUILD SCRATCH CMAKE
set -euo pipefail
build=$1 scratch=$2 cmake=$3
rm -rf "$scratch"
mkdir -p "$scratch/elsewhere"
"$cmake" --install "$build" --prefix "$scratch/prefix" >/dev/null
game="$scratch/prefix/bin/zentavo"
pack="$scratch/prefix/share/zentavo/assets-pack"
[ -d "$pack" ] || { echo "no pack installed at $pack"; exit 1; }
[ -e "$pack/contact-sheet.png" ] && { echo "the reviewers' contact sheet was installed"; exit 1; }
# The build folder's pack is out of reach: a file it lacks must not be found there either.
rm "$pack/MS_Bg.png"
cd "$scratch/elsewhere"
SDL_VIDEODRIVER=dummy "$game" --headless --seconds 6 --data-dir "$scratch/data" \
  --trace "$scratch/trace.txt" --screenshot "$scratch/end.png" 2>"$scratch/stderr.txt"
if ! grep -q "scene" "$scratch/trace.txt"; then
  echo "the installed game showed no scene"
  exit 1
fi
if ! grep -q "missing asset: MS_Bg.png$" "$scratch/trace.txt"; then
  echo "the title's background was found outside the installed pack"
  exit 1
fi
if grep "missing asset" "$scratch/trace.txt" | grep -v "missing asset: MS_Bg.png$"; then
  echo "the installed game missed files of its pack"
  exit 1
fi
rm -rf "$scratch"
echo "the installed game found its pack"
