#include "game/shell/shell_levels.h"

#include "game/foundation/level_registry.h"
#include "game/shell/activity_selection.h"
#include "game/shell/write_a_review.h"

void RegisterShellLevels() {
  // Level 8, the extra activities, opens on the activity selection under card 14.
  RegisterLevel(7, 14, &ActivitySelection::createScene);
  // Level 11, the review page, opens without a card.
  RegisterLevel(10, kKeepIntroduction, &WriteAReview::createScene);
}
