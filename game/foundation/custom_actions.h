#pragma once
// The game's own action steps, for code that builds sequences with them.

#include "game/foundation/image_change_action.h"
#include "game/foundation/node_value_actions.h"
#include "game/foundation/skeleton_animation_actions.h"
#include "game/foundation/sound_action.h"
