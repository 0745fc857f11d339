#pragma once
// Shared set-up of the toolkit tests: the asset pack on the search path while a test runs, and
// skeleton nodes from the pack or the toolkit fixtures.

#include <string>
#include <vector>

#include "game/foundation/game_state.h"
#include "game/foundation/skeleton_data_cache.h"
#include "platform/engine/files.h"
#include "platform/engine/texture_cache.h"
#include "platform/skeleton/skeleton_animation.h"

namespace toolkit_test {

/// Puts the asset pack (and the toolkit fixtures) on the search path. Declare it after the
/// harness, whose reset clears the paths.
struct AssetPackPath {
  AssetPackPath() {
    engine::Files::instance().setSearchPaths(
        {ZEN_ASSET_PACK_DIR, std::string(ZEN_TEST_FIXTURES) + "/toolkit"});
  }
};

/// The pack's anchor girl, through the skeleton-data cache.
inline skeleton::SkeletonAnimation* AnchorGirl() {
  return SkeletonDataCache::loadSkeleton("Anchor_Girl.json", "Anchor_Girl.atlas", 1.0f);
}

/// The fixture with the animations Idle, Tap_1, HeadTAP and Wave and the bone "hand".
inline skeleton::SkeletonAnimation* TapFixture() {
  return SkeletonDataCache::loadSkeleton("taps.json", "taps.atlas", 1.0f);
}

}  // namespace toolkit_test
