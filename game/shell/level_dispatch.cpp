#include "game/shell/level_dispatch.h"

#include "game/foundation/game_state.h"

namespace {
// Each level's first scene is wired in here, one line per level, as its screens are written.
std::array<LevelEntry, kLevelCount> kLevels{{
    {2, nullptr},                  // 1 the opening announcement
    {4, nullptr},                  // 2 the catwalk
    {6, nullptr},                  // 3 the first sports round
    {8, nullptr},                  // 4 garden cleaning
    {9, nullptr},                  // 5 the cooking competition
    {10, nullptr},                 // 6 the second sports round
    {13, nullptr},                 // 7 the proposal round
    {14, nullptr},                 // 8 the extra activities
    {17, nullptr},                 // 9 the winner announcement
    {18, nullptr},                 // 10 the winner's life story
    {kKeepIntroduction, nullptr},  // 11 the review page
}};
}  // namespace

LevelEntry* FindLevel(int level) {
  if (level < 0 || level >= kLevelCount) return nullptr;
  return &kLevels[static_cast<size_t>(level)];
}

engine::Scene* MakeLevelScene(int level) {
  const LevelEntry* entry = FindLevel(level);
  if (!entry || !entry->firstScene) return nullptr;
  if (entry->introduction != kKeepIntroduction) WhichIntroduction = entry->introduction;
  return entry->firstScene();
}
