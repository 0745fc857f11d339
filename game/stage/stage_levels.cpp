#include "game/stage/stage_levels.h"

#include "game/foundation/level_registry.h"
#include "game/stage/annoucement_view.h"
#include "game/stage/catwalk.h"
#include "game/stage/mr_zentavo_life_story.h"
#include "game/stage/proposeview.h"
#include "game/stage/winner_announcement.h"

void RegisterStageLevels() {
  RegisterLevel(0, 2, &AnnoucementView::createScene);
  RegisterLevel(1, 4, &Catwalk::createScene);
  // The contest's end: the proposal round, the winner's crowning and his life story.
  RegisterLevel(6, 13, &Proposeview::createScene);
  RegisterLevel(8, 17, &WinnerAnnouncement::createScene);
  RegisterLevel(9, 18, &MrZentavoLifeStory::createScene);
}
