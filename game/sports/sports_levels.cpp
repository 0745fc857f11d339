/*
 * Binds scene names, and one level by its pair of numbers, to the functions that create the
 * screens.
 */
#include "game/sports/sports_levels.h"

#include "game/foundation/level_registry.h"
#include "game/foundation/scene_registry.h"
#include "game/sports/clean_the_garden_view.h"
#include "game/sports/cycling_view.h"
#include "game/sports/football.h"
#include "game/sports/hourse_race_view.h"
#include "game/sports/running_view.h"
#include "game/sports/swimming_race_view.h"

void RegisterSportsLevels() {
  // The strings must match the names the races give as their next event: "SwimmingRaceView" in the
  // running race's settings and "CyclingView" in the horse race's.
  RegisterScene("RunningView", &RunningView::createScene);
  RegisterScene("SwimmingRaceView", &SwimmingRaceView::createScene);
  RegisterScene("Football", &Football::createScene);
  // Garden cleaning, and the second sports round after its anchor: the horse race, then cycling.
  RegisterLevel(3, 8, &CleanTheGardenView::createScene);
  RegisterScene("HourseRaceView", &HourseRaceView::createScene);
  RegisterScene("CyclingView", &CyclingView::createScene);
}
