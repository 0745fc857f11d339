/*
 * Looks a scene up by name and falls back to a new level map when the lookup gives null.
 */
#include "game/shell/scene_or_level_map.h"

#include "game/foundation/scene_registry.h"
#include "game/shell/level_screen.h"
#include "platform/engine/log.h"

engine::Scene* MakeSceneOrLevelMap(const std::string& name) {
  if (engine::Scene* scene = MakeScene(name)) return scene;
  engine::log("%s is not built yet; back to the level map", name.c_str());
  return Level_Screen::createScene();
}
