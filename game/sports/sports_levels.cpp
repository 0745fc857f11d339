#include "game/sports/sports_levels.h"

#include "game/foundation/level_registry.h"

void RegisterSportsLevels() {}
