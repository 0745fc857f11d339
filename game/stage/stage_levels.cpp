#include "game/stage/stage_levels.h"

#include "game/foundation/level_registry.h"
#include "game/foundation/scene_registry.h"
#include "game/stage/annoucement_view.h"
#include "game/stage/catwalk.h"
#include "game/stage/cooking_competition.h"
#include "game/stage/mr_zentavo_life_story.h"
#include "game/stage/proposeview.h"
#include "game/stage/sports_anchor.h"
#include "game/stage/winner_announcement.h"

void RegisterStageLevels() {
  RegisterLevel(0, 2, &AnnoucementView::createScene);
  RegisterLevel(1, 4, &Catwalk::createScene);
  // The first sports round opens with its anchor, which shows its own card and leaves card 6 to
  // the running race.
  RegisterLevel(2, 6, &Sports1Anchor::createScene);
  // So does the second round's, leaving card 11 to the horse race.
  RegisterLevel(5, 11, &Sports2Anchor::createScene);
  // Level 5: the first round's anchor under card 9, which opens the cooking competition by its
  // class name.
  RegisterLevel(4, 9, &Sports1Anchor::createScene);
  RegisterScene("CookingCompetition", &CookingCompetition::createScene);
  // The contest's end: the proposal round, the winner's crowning and his life story.
  RegisterLevel(6, 13, &Proposeview::createScene);
  RegisterLevel(8, 17, &WinnerAnnouncement::createScene);
  RegisterLevel(9, 18, &MrZentavoLifeStory::createScene);
}
