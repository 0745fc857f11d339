/*
 * Ties each race's type name to the function that builds its scene, so a race can be opened from a
 * string, such as "SwimmingRaceView", the next event in the running race's setup.
 */
#include "game/sports/sports_scenes.h"

#include "game/foundation/scene_registry.h"
#include "game/sports/cycling_view.h"
#include "game/sports/football.h"
#include "game/sports/hourse_race_view.h"
#include "game/sports/running_view.h"
#include "game/sports/swimming_race_view.h"

void RegisterSportsScenes() {
  // The anchors open the races of their rounds by name.
  RegisterScene(RunningView::kTypeName, &RunningView::createScene);
  RegisterScene(SwimmingRaceView::kTypeName, &SwimmingRaceView::createScene);
  RegisterScene(Football::kTypeName, &Football::createScene);
  RegisterScene(HourseRaceView::kTypeName, &HourseRaceView::createScene);
  RegisterScene(CyclingView::kTypeName, &CyclingView::createScene);
}
