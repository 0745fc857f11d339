/*
 * Puts the level registration of the subsystems in front of the game's start, so the tables are
 * filled before GameLibraryLoaded receives the splash's factory.
 */
#include "app/contest.h"

#include "game/activities/activity_levels.h"
#include "game/foundation/library_load.h"
#include "game/shell/shell_levels.h"
#include "game/shell/splash_screen.h"
#include "game/sports/sports_levels.h"
#include "game/stage/stage_levels.h"

void RegisterContestLevels() {
  RegisterShellLevels();
  RegisterStageLevels();
  RegisterSportsLevels();
  RegisterActivityLevels();
}

void ContestLibraryLoaded() {
  RegisterContestLevels();
  GameLibraryLoaded(&SplashScreen::createScene);
}
