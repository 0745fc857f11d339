#include "game/stage/stage_scenes.h"

#include "game/foundation/scene_registry.h"
#include "game/stage/cooking_competition.h"

void RegisterStageScenes() {
  // Level 5's anchor opens the cooking competition by its class name.
  RegisterScene(CookingCompetition::kTypeName, &CookingCompetition::createScene);
}
