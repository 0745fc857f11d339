#pragma once
// The process-wide cache of parsed skeleton data, keyed by atlas path. The data lives in memory
// (`mydata`); its bookkeeping lives in the settings, which outlast the process, so every launch
// clears it first.

class SkeletonDataCache {
 public:
  /// The atlases of the last run are no longer cached: clears their "SpineDataFlag_" entries (the
  /// paths under the decimal keys "1000" up to "SpineResetData", at most 200 of them) and starts
  /// the bookkeeping afresh ("SpineIndex" 1, "IsAppOpenFirsTime_Spine" false, "SpineResetData"
  /// 1000). Each write is flushed.
  static void resetAtStartUp();
};
