/*
 * Callers reach the level map through this function without including its class.
 */
#include "game/shell/level_map_entry.h"

#include "game/shell/level_screen.h"

engine::Scene* CreateLevelMapScene() {
  return Level_Screen::createScene();
}
