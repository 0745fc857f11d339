#pragma once
// The contest's levels as the level map starts them: for each level (0 to 10, shown as 1 to 11)
// the introduction card its first scene opens with and the factory of that scene. The contest's
// composition root registers them all from its one table; a level nobody registered has no first
// scene, and the map leaves it unplayed.

namespace engine {
class Scene;
}

using SceneFactory = engine::Scene* (*)();

/// One level of the map.
struct LevelEntry {
  /// The card to put in WhichIntroduction before the scene is made; kKeepIntroduction leaves it.
  int introduction;
  /// Makes the level's first scene, or null while the level has none.
  SceneFactory firstScene;
};

inline constexpr int kKeepIntroduction = -1;
inline constexpr int kLevelCount = 11;

/// Makes `firstScene` level `level`'s first scene, opening with card `introduction`; a level
/// registered again takes the later row. A level outside 0 to 10 is ignored.
void RegisterLevel(int level, int introduction, SceneFactory firstScene);

/// Forgets every registered level.
void ResetLevels();

/// The row of `level`, or null for a level outside 0 to 10 or one nobody registered.
const LevelEntry* FindLevel(int level);

/// The first scene of `level` with WhichIntroduction set for it, or null when the level is
/// outside 0 to 10 or has no first scene (WhichIntroduction is then left as it was).
engine::Scene* MakeLevelScene(int level);
