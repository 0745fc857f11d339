// The contest's last stage shows drawn on the offscreen target as a player sees them: a few probes
// where only a correct picture has a given colour (the proposal's rows and side panel, the sash in
// flight, the story screen and a chapter's talking panel and next button), so that a screen drawn
// black, blank or misplaced fails.

#include <gtest/gtest.h>

#include <cstdlib>

#include "game/foundation/game_state.h"
#include "game/stage/mr_zentavo_life_story.h"
#include "game/stage/proposeview.h"
#include "game/stage/winner_announcement.h"
#include "platform/engine/sprite.h"
#include "tests/game/pixel_probes.h"
#include "tests/game/stage_fixture.h"

namespace {

class ProposalAndStoryPictures : public StageTest {};

TEST_F(ProposalAndStoryPictures, TheProposalPanelShowsItsRowsAndTheSidePanelItsThumbs) {
  auto* show = open<Proposeview>(&Proposeview::createScene, 13);
  double start = skipCard(show->getIntroduction());
  runTo(start + 1.0 + 9.87 + 1.5 + 3.1 + 2.6);
  harness::Picture picture = h_.drawFrame();
  ASSERT_GT(picture.width, 0);
  for (int row = 1; row <= 3; ++row) {
    SCOPED_TRACE(row);
    // The plate's light inside at its left end, clear of the text, and its pink rim.
    EXPECT_TRUE(Near(picture.at(Inside(show->getRow(row), {20, 46})), {0xff, 0xf4, 0xfa}));
    EXPECT_TRUE(Near(picture.at(Inside(show->getRow(row), {400, 4})), {0xe0, 0x50, 0x90}));
  }
  // Between the thumbs, the side panel's own pink-white; the first thumb's yellow.
  EXPECT_TRUE(Near(picture.at(Inside(show->getParticlePanel(), {95, 153})), {0xff, 0xf0, 0xf6}));
  EXPECT_TRUE(Near(picture.at(Inside(show->getThumb(1), {55, 20})), {0xf0, 0xc0, 0x20}, 40));
}

TEST_F(ProposalAndStoryPictures, TheSashFliesOntoTheWinnerInItsGold) {
  FinalTotalScore[1] = 10;
  FinalTotalScore[2] = 20;
  FinalTotalScore[3] = 5;
  auto* show = open<WinnerAnnouncement>(&WinnerAnnouncement::createScene, 17);
  double start = skipCard(show->getIntroduction());
  runTo(start + 23.5);
  ASSERT_TRUE(show->getSash()->isVisible());
  harness::Picture picture = h_.drawFrame();
  EXPECT_TRUE(Near(picture.at(Inside(show->getSash(), {8, 22})), {0xff, 0xd0, 0x40}));
}

TEST_F(ProposalAndStoryPictures, TheStoryScreenWaitsOnStageAndAChapterShowsItsPanelAndNextButton) {
  auto* show = open<MrZentavoLifeStory>(&MrZentavoLifeStory::createScene, 18);
  double start = skipCard(show->getIntroduction());
  runTo(start + 7.5);
  harness::Picture before = h_.drawFrame();
  EXPECT_TRUE(Near(before.at(Inside(show->getStoryScreen(), {40, 60})), {0x20, 0x30, 0x60}, 40));

  tapNode(show->getStoryScreen());
  runFor(1.0 + 0.5 + 0.2);
  harness::Picture chapter = h_.drawFrame();
  EXPECT_TRUE(Near(chapter.at(Inside(show->getTalkingPanel(), {20, 95})), {0xff, 0xfd, 0xf0}));
  EXPECT_TRUE(Near(chapter.at(Inside(show->getNextButton(), {20, 50})), {0x3a, 0x90, 0xe0}, 40));
}

}  // namespace
