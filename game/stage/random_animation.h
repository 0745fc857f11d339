#pragma once
// The random idle moves of the stage shows' waiting characters: each frame, a skeleton whose
// track 1 is about to run dry gets a random move from its idle list, then "Idle" and "Idle_EB",
// so it keeps cycling on its own. Only skeletons at full opacity move; 254 marks one that is busy.

#include <string>
#include <vector>

namespace skeleton {
class SkeletonAnimation;
}

/// One waiting skeleton, the moves it may pick from, in order, and what follows each move.
struct IdleSkeleton {
  skeleton::SkeletonAnimation* skeleton = nullptr;
  std::vector<std::string> moves;
  std::vector<std::string> then{"Idle", "Idle_EB"};
};

/// For each skeleton in order that exists, has moves, has opacity 255 and whose track 1 is empty
/// or plays its last queued entry: queues on track 1 the move drawn by a 32-bit draw modulo the
/// number of moves, then its `then` entries ("Idle" and "Idle_EB" unless given), none looping.
/// Others are left alone.
void randomAnimation(const std::vector<IdleSkeleton>& skeletons);
