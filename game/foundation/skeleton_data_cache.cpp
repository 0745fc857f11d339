/*
 * Parses skeleton data once per atlas path and hands out shared pointers to it. Memory slots hold
 * the data; the settings hold a flag and a slot number for each atlas, plus two counters:
 * "SpineIndex" is the next free slot and "SpineResetData" the next key for recording an atlas
 * path. resetAtStartUp has to run before the first load of a launch, because it sets both counters
 * and clears the flags an earlier run saved.
 */
#include "game/foundation/skeleton_data_cache.h"

#include <algorithm>

#include "game/foundation/game_state.h"
#include "platform/engine/log.h"
#include "platform/engine/settings.h"
#include "platform/skeleton/atlas.h"
#include "platform/skeleton/skeleton_animation.h"
#include "platform/skeleton/skeleton_data.h"

namespace {
constexpr int kFirstEntryKey = 1000;
// The reset looks no further than this key, whatever "SpineResetData" holds: a run writes at most
// one entry per usable slot (keys 1000 to 1198), and the reset's look-up one past the last entry
// stays within it.
constexpr int kLastResetKey = kFirstEntryKey + kSkeletonDataSlots;

// Slot 0 is refused, so a stored 0 counts as no slot at all.
bool isUsableSlot(int slot) {
  return slot >= 1 && slot < kSkeletonDataSlots;
}

std::string flagKey(const std::string& atlasPath) {
  return "SpineDataFlag_" + atlasPath;
}

std::string slotKey(const std::string& atlasPath) {
  return "SpineDataIndexNumber_" + atlasPath;
}
}  // namespace

std::shared_ptr<const skeleton::SkeletonData> SkeletonDataCache::loadData(
    const std::string& jsonPath, const std::string& atlasPath, float scale) {
  engine::Settings& settings = engine::Settings::instance();
  if (settings.getBool(flagKey(atlasPath))) {
    int slot = settings.getInt(slotKey(atlasPath));
    // The flag can outlive the process but the data cannot, so a set flag with an empty slot falls
    // through to a fresh parse.
    if (isUsableSlot(slot) && mydata[slot]) {
      engine::log("%s Created From Cache Animations ", atlasPath.c_str());
      return mydata[slot];
    }
  }

  std::shared_ptr<skeleton::Atlas> atlas = skeleton::Atlas::load(atlasPath);
  std::shared_ptr<const skeleton::SkeletonData> data =
      atlas ? skeleton::SkeletonData::load(jsonPath, atlas, scale) : nullptr;
  if (!data) {
    engine::log("skeleton cache: no skeleton from %s with %s", jsonPath.c_str(), atlasPath.c_str());
    return nullptr;
  }

  int slot = settings.getInt("SpineIndex");
  if (!isUsableSlot(slot)) {
    engine::log("skeleton cache: full, %s is not cached", atlasPath.c_str());
    return data;
  }
  // The bookkeeping of one load is saved in one flush: all of it or none survives a crash.
  settings.setBool(flagKey(atlasPath), true);
  mydata[slot] = data;
  settings.setInt(slotKey(atlasPath), slot);
  engine::log("%d Created From File index", slot);
  settings.setInt("SpineIndex", slot + 1);
  // The path is listed so that the next launch can find its flag. The first load after a reset
  // fills slot 1, writes the path under "1000" and leaves the counters at 2 and 1001.
  int entry = settings.getInt("SpineResetData");
  settings.setString(std::to_string(entry), atlasPath);
  settings.setInt("SpineResetData", entry + 1);
  settings.flush();
  return data;
}

skeleton::SkeletonAnimation* SkeletonDataCache::loadSkeleton(const std::string& jsonPath,
                                                             const std::string& atlasPath,
                                                             float scale) {
  std::shared_ptr<const skeleton::SkeletonData> data = loadData(jsonPath, atlasPath, scale);
  return data ? skeleton::SkeletonAnimation::createWithData(std::move(data)) : nullptr;
}

void SkeletonDataCache::resetAtStartUp() {
  engine::Settings& settings = engine::Settings::instance();
  if (settings.getInt("SpineResetData") >= kFirstEntryKey) {
    // After two loads the counter is 1002: keys 1000 and 1001 hold their paths, and 1002, the next
    // to be written, is looked up too.
    for (int key = kFirstEntryKey;
         key <= std::min(settings.getInt("SpineResetData"), kLastResetKey); ++key) {
      std::string atlasPath = settings.getString(std::to_string(key));
      // Clearing the flag is enough, since loadData reads the slot number only once the flag is
      // found set.
      settings.setBool(flagKey(atlasPath), false);
    }
  }
  settings.setInt("SpineIndex", 1);
  settings.setBool("IsAppOpenFirsTime_Spine", false);
  // The old paths stay under their keys until new loads overwrite them from 1000 upwards.
  settings.setInt("SpineResetData", kFirstEntryKey);
}
