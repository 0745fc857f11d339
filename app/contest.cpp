#include "app/contest.h"

#include "game/activities/activity_scenes.h"
#include "game/foundation/level_registry.h"
#include "game/foundation/library_load.h"
#include "game/shell/activity_selection.h"
#include "game/shell/splash_screen.h"
#include "game/shell/write_a_review.h"
#include "game/sports/clean_the_garden_view.h"
#include "game/sports/sports_scenes.h"
#include "game/stage/annoucement_view.h"
#include "game/stage/catwalk.h"
#include "game/stage/mr_zentavo_life_story.h"
#include "game/stage/proposeview.h"
#include "game/stage/sports_anchor.h"
#include "game/stage/stage_scenes.h"
#include "game/stage/winner_announcement.h"

namespace {

/// One level of the contest as the map shows it.
struct ContestLevel {
  int shown;  // the number on the map's button, 1 to 11
  int introduction;
  SceneFactory firstScene;
};

// The contest in map order. A sports anchor shows its own card first and leaves the row's card to
// the race it opens.
constexpr ContestLevel kContestLevels[] = {
    {1, 2, &AnnoucementView::createScene},
    {2, 4, &Catwalk::createScene},
    // The first sports round: running, swimming, football.
    {3, 6, &Sports1Anchor::createScene},
    {4, 8, &CleanTheGardenView::createScene},
    // The first round's anchor again, opening the cooking competition.
    {5, 9, &Sports1Anchor::createScene},
    // The second sports round: the horse race, then cycling.
    {6, 11, &Sports2Anchor::createScene},
    {7, 13, &Proposeview::createScene},
    // The extra activities.
    {8, 14, &ActivitySelection::createScene},
    {9, 17, &WinnerAnnouncement::createScene},
    {10, 18, &MrZentavoLifeStory::createScene},
    {11, kKeepIntroduction, &WriteAReview::createScene},
};

// Every level of the map in its row, in map order.
constexpr bool InMapOrder() {
  int shown = 0;
  for (const ContestLevel& level : kContestLevels) {
    if (level.shown != ++shown) return false;
  }
  return shown == kLevelCount;
}
static_assert(InMapOrder(), "one row for each level of the map, numbered 1 on, in map order");

}  // namespace

void RegisterContestLevels() {
  for (const ContestLevel& level : kContestLevels) {
    RegisterLevel(level.shown - 1, level.introduction, level.firstScene);
  }
  RegisterStageScenes();
  RegisterSportsScenes();
  RegisterActivityScenes();
}

void ContestLibraryLoaded() {
  RegisterContestLevels();
  GameLibraryLoaded(&SplashScreen::createScene);
}
