/*
 * Keeps one table of levels, filled by registration and read when a level is started. A null scene
 * factory marks an empty row, so clearing the table and never registering look the same to a
 * lookup.
 */
#include "game/foundation/level_registry.h"

#include <array>

#include "game/foundation/game_state.h"

namespace {
std::array<LevelEntry, kLevelCount>& levels() {
  // Built on first use, so registration works however early it is called.
  static std::array<LevelEntry, kLevelCount> table{};
  return table;
}
}  // namespace

void RegisterLevel(int level, int introduction, SceneFactory firstScene) {
  if (level < 0 || level >= kLevelCount) return;
  levels()[static_cast<size_t>(level)] = {introduction, firstScene};
}

void ResetLevels() {
  levels().fill({});
}

const LevelEntry* FindLevel(int level) {
  if (level < 0 || level >= kLevelCount) return nullptr;
  const LevelEntry& entry = levels()[static_cast<size_t>(level)];
  return entry.firstScene ? &entry : nullptr;
}

engine::Scene* MakeLevelScene(int level) {
  const LevelEntry* entry = FindLevel(level);
  if (!entry) return nullptr;
  // Set before the factory runs, so the scene can already read its card while it is being built.
  if (entry->introduction != kKeepIntroduction) WhichIntroduction = entry->introduction;
  return entry->firstScene();
}
