#include "game/stage/stage_levels.h"

#include "game/foundation/level_registry.h"

void RegisterStageLevels() {}
