/*
 * Hands the work to each module's own reset, so new process-wide state needs its reset called here
 * too; the planted fault is cleared only in builds with ZEN_FAULT_HOOKS.
 */
#include "game/foundation/game_reset.h"

#include "game/foundation/game_state.h"
#include "game/foundation/google_analytics.h"
#include "game/foundation/level_registry.h"
#include "game/foundation/planted_fault.h"
#include "game/foundation/scene_registry.h"

void ResetGameProcess() {
  ResetGameState();
  GoogleAnalytics::setScreenHook({});
  GoogleAnalytics::setTrackerWithTrackingId({});
  ResetLevels();
  ResetScenes();
#if defined(ZEN_FAULT_HOOKS)
  PlantedFault() = Fault::None;
#endif
}
