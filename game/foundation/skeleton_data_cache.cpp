#include "game/foundation/skeleton_data_cache.h"

#include <algorithm>
#include <string>

#include "game/foundation/game_state.h"
#include "platform/engine/settings.h"

namespace {
constexpr int kFirstEntryKey = 1000;
// One past the last entry key a run can write (one entry per usable slot), which the reset also
// looks up.
constexpr int kLastResetKey = kFirstEntryKey + kSkeletonDataSlots;
}  // namespace

void SkeletonDataCache::resetAtStartUp() {
  engine::Settings& settings = engine::Settings::instance();
  if (settings.getInt("SpineResetData") >= kFirstEntryKey) {
    for (int key = kFirstEntryKey;
         key <= std::min(settings.getInt("SpineResetData"), kLastResetKey); ++key) {
      std::string atlasPath = settings.getString(std::to_string(key));
      settings.setBool("SpineDataFlag_" + atlasPath, false);
      settings.flush();
    }
  }
  settings.setInt("SpineIndex", 1);
  settings.flush();
  settings.setBool("IsAppOpenFirsTime_Spine", false);
  settings.flush();
  settings.setInt("SpineResetData", kFirstEntryKey);
  settings.flush();
}
