// The skeleton-data cache: a hit against a miss for the 8 KB skeleton of the asset pack, with the
// cache's bookkeeping in a settings file as on a device, taking turns.

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/bench_clock.h"
#include "game/foundation/skeleton_data_cache.h"
#include "platform/engine/files.h"
#include "platform/engine/log.h"
#include "platform/engine/settings.h"
#include "tests/harness/harness.h"

int main() {
  harness::Harness h;
  engine::setLogToStderr(false);
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("zen_bench_cache_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  engine::Settings::instance().setStore(std::make_unique<engine::FileSettingsStore>(dir.string()));
  engine::Files::instance().setSearchPaths({ZEN_ASSET_PACK_DIR});
  const std::string json = "Anchor_Girl.json", atlas = "Anchor_Girl.atlas";

  constexpr int kLoads = 20;
  bool loaded = true;
  // A miss each time: the bookkeeping starts afresh before every load (not timed).
  double missSeconds = 0;
  auto misses = [&] {
    for (int i = 0; i < kLoads; ++i) {
      SkeletonDataCache::resetAtStartUp();
      missSeconds += bench::secondsFor(
          [&] { loaded = loaded && SkeletonDataCache::loadData(json, atlas, 1) != nullptr; });
    }
  };
  auto hits = [&] {
    for (int i = 0; i < kLoads; ++i) {
      loaded = loaded && SkeletonDataCache::loadData(json, atlas, 1) != nullptr;
    }
  };
  double bestMiss = 1e30, bestHit = 1e30;
  for (int round = 0; round < 5; ++round) {
    missSeconds = 0;
    misses();
    bestMiss = std::min(bestMiss, missSeconds);
    bestHit = std::min(bestHit, bench::secondsFor(hits));
  }
  std::filesystem::remove_all(dir);
  if (!loaded) {
    std::fprintf(stderr, "the asset pack's skeleton did not load\n");
    return 1;
  }
  std::printf("skeleton cache: hit %.1f us, miss %.1f us\n", bestHit / kLoads * 1e6,
              bestMiss / kLoads * 1e6);
  bench::printRatio("skeleton_cache", bestHit, bestMiss);
  return 0;
}
