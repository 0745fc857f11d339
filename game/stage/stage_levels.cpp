#include "game/stage/stage_levels.h"

#include "game/foundation/level_registry.h"
#include "game/stage/annoucement_view.h"
#include "game/stage/catwalk.h"

void RegisterStageLevels() {
  RegisterLevel(0, 2, &AnnoucementView::createScene);
  RegisterLevel(1, 4, &Catwalk::createScene);
}
