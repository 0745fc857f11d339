#include "game/stage/stage_levels.h"

#include "game/foundation/level_registry.h"
#include "game/foundation/scene_registry.h"
#include "game/stage/annoucement_view.h"
#include "game/stage/catwalk.h"
#include "game/stage/cooking_competition.h"

void RegisterStageLevels() {
  RegisterLevel(0, 2, &AnnoucementView::createScene);
  RegisterLevel(1, 4, &Catwalk::createScene);
  // Level 5: the cooking anchor opens the competition by its class name. Until the anchor plays,
  // the map opens the competition itself.
  RegisterScene("CookingCompetition", &CookingCompetition::createScene);
  RegisterLevel(4, 9, &CookingCompetition::createScene);
}
