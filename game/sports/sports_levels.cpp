#include "game/sports/sports_levels.h"

#include "game/foundation/scene_registry.h"
#include "game/sports/running_view.h"
#include "game/sports/swimming_race_view.h"

void RegisterSportsLevels() {
  RegisterScene("RunningView", &RunningView::createScene);
  RegisterScene("SwimmingRaceView", &SwimmingRaceView::createScene);
}
