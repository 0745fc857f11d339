#pragma once
// Every action kind, for code that builds sequences of several kinds.

#include "platform/engine/action.h"
#include "platform/engine/action_bezier.h"
#include "platform/engine/action_blink.h"
#include "platform/engine/action_delay.h"
#include "platform/engine/action_ease.h"
#include "platform/engine/action_fade.h"
#include "platform/engine/action_instant_kinds.h"
#include "platform/engine/action_jump.h"
#include "platform/engine/action_move.h"
#include "platform/engine/action_repeat.h"
#include "platform/engine/action_rotate.h"
#include "platform/engine/action_scale.h"
#include "platform/engine/action_sequence.h"
#include "platform/engine/action_spawn.h"
#include "platform/engine/action_tint.h"
