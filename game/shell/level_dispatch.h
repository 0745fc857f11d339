#pragma once
// The contest's levels as the level map starts them: for each level (0 to 10, shown as 1 to 11)
// the introduction card its first scene opens with and the factory of that scene. A level whose
// first scene is not written yet has no factory, and the map leaves it unplayed.

#include <array>

namespace engine {
class Scene;
}

/// One level of the map.
struct LevelEntry {
  /// The card to put in WhichIntroduction before the scene is made; kKeepIntroduction leaves it.
  int introduction;
  /// Makes the level's first scene, or null while the level has none.
  engine::Scene* (*firstScene)();
};

inline constexpr int kKeepIntroduction = -1;
inline constexpr int kLevelCount = 11;

/// The entry of `level`, or null for a level outside 0 to 10. The table can be changed while the
/// process runs (tests put stand-in scenes in it).
LevelEntry* FindLevel(int level);

/// The first scene of `level` with WhichIntroduction set for it, or null when the level is
/// outside 0 to 10 or has no first scene yet (WhichIntroduction is then left as it was).
engine::Scene* MakeLevelScene(int level);
