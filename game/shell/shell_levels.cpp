#include "game/shell/shell_levels.h"

#include "game/foundation/level_registry.h"
#include "game/shell/write_a_review.h"

void RegisterShellLevels() {
  RegisterLevel(10, kKeepIntroduction, &WriteAReview::createScene);
}
