#pragma once
// The process-wide cache of parsed skeleton data, keyed by the atlas path exactly as given. The
// data lives in memory (`mydata`, slots 1 to 199) for the rest of the process; its bookkeeping
// lives in the settings, which outlast the process, so every launch clears it first. Frame thread
// only.

#include <memory>
#include <string>

namespace skeleton {
class SkeletonAnimation;
class SkeletonData;
}  // namespace skeleton

class SkeletonDataCache {
 public:
  /// A skeleton node (autoreleased) on the data of loadData; null, with a log line, when there is
  /// no data. The node shares the data; the cache keeps it for the rest of the process.
  static skeleton::SkeletonAnimation* loadSkeleton(const std::string& jsonPath,
                                                   const std::string& atlasPath, float scale);
  /// The skeleton data for `atlasPath`. A hit (its "SpineDataFlag_" set and its slot filled)
  /// answers the cached data, whatever the JSON file and scale, and logs "PATH Created From Cache
  /// Animations ". A miss parses the JSON file with the atlas at `scale`; on success the data goes
  /// into the next free slot, the bookkeeping settings are written (in one flush) and "SLOT Created
  /// From File index" is logged. A missing or broken file answers null with a log line and stores
  /// nothing; once the 199 slots are taken, new atlases are parsed without being cached (logged).
  static std::shared_ptr<const skeleton::SkeletonData> loadData(const std::string& jsonPath,
                                                                const std::string& atlasPath,
                                                                float scale);

  /// The atlases of the last run are no longer cached: clears their "SpineDataFlag_" entries (the
  /// paths under the decimal keys "1000" up to "SpineResetData", at most 200 of them) and starts
  /// the bookkeeping afresh ("SpineIndex" 1, "IsAppOpenFirsTime_Spine" false, "SpineResetData"
  /// 1000). The writes are left to the caller's flush: the launch handler saves all of start-up's
  /// settings in one.
  static void resetAtStartUp();
};
