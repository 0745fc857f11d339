/*
 * Defines the registration call with an empty body, so calling it changes nothing.
 */
#include "game/activities/activity_levels.h"

#include "game/foundation/level_registry.h"

void RegisterActivityLevels() {}
