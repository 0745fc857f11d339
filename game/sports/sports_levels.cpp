#include "game/sports/sports_levels.h"

#include "game/foundation/level_registry.h"
#include "game/foundation/scene_registry.h"
#include "game/sports/football.h"

void RegisterSportsLevels() {
  RegisterScene("Football", &Football::createScene);
}
