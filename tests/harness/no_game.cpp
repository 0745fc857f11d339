// The platform's tests run no game: nothing to reset or register.
#include "tests/harness/game_hooks.h"

namespace harness {

void ResetGame() {}
void RegisterGame() {}

}  // namespace harness
