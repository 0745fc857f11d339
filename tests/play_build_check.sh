#!/usr/bin/env bash
# Configures the build that scripts/play makes, in a scratch folder and with the test-only
# packages hidden from CMake, and checks that it holds the game and its asset pack and nothing of
# the tests, benchmarks or Android library: play_build_check.sh SOURCE SCRATCH CMAKE
set -euo pipefail
source=$1 scratch=$2 cmake=$3
# The flags scripts/play hands to scripts/build after the build type.
flags=$(sed -n 's|.*scripts/build" build-play Release \(.*\)$|\1|p' "$source/scripts/play")
if [ -z "$flags" ]; then
  echo "scripts/play does not build Release into build-play/ as expected"
  exit 1
fi
if ! grep -q 'install-deps" play$' "$source/scripts/play"; then
  echo "scripts/play installs more than the play packages"
  exit 1
fi
rm -rf "$scratch"
# shellcheck disable=SC2086
"$cmake" --no-warn-unused-cli -S "$source" -B "$scratch" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  $flags -DCMAKE_DISABLE_FIND_PACKAGE_GTest=TRUE -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=TRUE \
  -DCMAKE_DISABLE_FIND_PACKAGE_JNI=TRUE -DCMAKE_DISABLE_FIND_PACKAGE_Java=TRUE >/dev/null
# Top-level target names: "name: rule" lines without a folder in the name.
targets=$(ninja -C "$scratch" -t targets all | sed -n 's#^\([^:/ ]*\): .*#\1#p' | sort -u)
rm -rf "$scratch"
for wanted in zentavo asset_pack; do
  if ! grep -qx "$wanted" <<<"$targets"; then
    echo "the play build lacks $wanted"
    exit 1
  fi
done
unwanted=$(grep -E '_tests$|^bench_|^zen_harness$|^zen_android|_jni$|jvm' <<<"$targets" || true)
if [ -n "$unwanted" ]; then
  echo "the play build holds test or Android targets:" $unwanted
  exit 1
fi
echo "the play build holds $(wc -l <<<"$targets") targets, none for tests"
