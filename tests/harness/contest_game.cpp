// The game's tests run the contest: its state reset and its levels registered.
#include "app/contest.h"
#include "game/foundation/game_reset.h"
#include "tests/harness/game_hooks.h"

namespace harness {

void ResetGame() {
  ResetGameProcess();
}

void RegisterGame() {
  RegisterContestLevels();
}

}  // namespace harness
