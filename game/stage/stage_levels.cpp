#include "game/stage/stage_levels.h"

#include "game/foundation/level_registry.h"
#include "game/stage/annoucement_view.h"
#include "game/stage/catwalk.h"
#include "game/stage/sports_anchor.h"

void RegisterStageLevels() {
  RegisterLevel(0, 2, &AnnoucementView::createScene);
  RegisterLevel(1, 4, &Catwalk::createScene);
  // The first sports round opens with its anchor, which shows its own card and leaves card 6 to
  // the running race.
  RegisterLevel(2, 6, &Sports1Anchor::createScene);
  // So does the second round's, leaving card 11 to the horse race.
  RegisterLevel(5, 11, &Sports2Anchor::createScene);
}
