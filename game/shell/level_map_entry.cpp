#include "game/shell/level_map_entry.h"

engine::Scene* CreateLevelMapScene() {
  return nullptr;
}
