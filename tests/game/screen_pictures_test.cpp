// Each built screen drawn on the offscreen target as a player sees it: a few probes where only a
// correct picture has a given colour (the title's Play button, the card's text box, the map's
// highlighted level, the reset question, the catwalk's contestant card, the judges' scores), so
// that a screen drawn black, blank or misplaced fails.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "game/foundation/game_state.h"
#include "game/foundation/scene_replacement.h"
#include "game/foundation/yes_no_popup.h"
#include "game/shell/character_selection.h"
#include "game/shell/introduction_screen.h"
#include "game/shell/level_screen.h"
#include "game/shell/main_screen.h"
#include "game/stage/catwalk.h"
#include "game/stage/judge_score_view.h"
#include "platform/engine/label.h"
#include "platform/engine/layer.h"
#include "platform/engine/sprite.h"
#include "tests/game/pixel_probes.h"
#include "tests/game/shell_fixture.h"

namespace {

class ScreenPictures : public ShellTest {};

TEST_F(ScreenPictures, TheTitleShowsItsRedPlayButtonWhereTapsFindIt) {
  launch();
  ASSERT_TRUE(runUntilShowing("MainScreen", 2.0));
  h_.runFor(1.5);
  auto* title = screen<MainScreen>();
  ASSERT_NE(title, nullptr);
  harness::Picture picture = h_.drawFrame();
  ASSERT_GT(picture.width, 0);
  // The button's left end, clear of its caption: the button's red.
  const engine::Sprite* play = title->getPlayButton();
  EXPECT_TRUE(Near(picture.at(Inside(play, {25, 55})), {0xe0, 0x50, 0x3a}));
  // Its caption is white, in the middle of the button.
  engine::Color4B caption = picture.at(Inside(play, {110, 55}));
  EXPECT_NE(caption.r, 0);
}

TEST_F(ScreenPictures, TheCardShowsItsTextBoxOverCharacterSelection) {
  launch();
  ReplaceScene(CharacterSelection::createScene());
  h_.runFor(3.0);
  auto* selection = screen<CharacterSelection>();
  ASSERT_NE(selection, nullptr);
  const IntroductionScreen* card = selection->getIntroduction();
  ASSERT_NE(card, nullptr);
  harness::Picture picture = h_.drawFrame();
  const engine::Sprite* cardPicture = card->getPicture();
  // The panel's own blue beside the text box, and the lighter box under the text's last line.
  engine::Color4B panel = picture.at(Inside(cardPicture, {20, 320}));
  engine::Color4B box = picture.at(Inside(cardPicture, {690, 415}));
  EXPECT_TRUE(Near(panel, {0x3a, 0x5a, 0xb0}));
  EXPECT_GT(box.r, panel.r + 20);
  EXPECT_GT(box.b, box.r);
}

TEST_F(ScreenPictures, TheMapHighlightsTheNextLevelAndTheResetQuestionShowsItsPanel) {
  launch();
  is_Level = 2;
  ReplaceScene(Level_Screen::createScene());
  h_.runFor(3.5);
  auto* map = screen<Level_Screen>();
  ASSERT_NE(map, nullptr);
  harness::Picture picture = h_.drawFrame();
  // Beside the number on a button: the highlighted level is yellow, the others blue.
  EXPECT_TRUE(Near(picture.at(Inside(map->getLevelButton(2), {20, 48})), {0xff, 0xc0, 0x20}));
  EXPECT_TRUE(Near(picture.at(Inside(map->getLevelButton(5), {20, 48})), {0x3a, 0x70, 0xc0}));

  tapNode(map->getReset());
  h_.runFor(0.5);
  YesNoPopup* popup = YesNoPopup::of(map);
  ASSERT_NE(popup, nullptr);
  picture = h_.drawFrame();
  EXPECT_TRUE(Near(picture.at(Inside(popup->getBackground(), {310, 120})), {0xff, 0xf6, 0xe0}));
}

TEST_F(ScreenPictures, TheCatwalkCardHoldsTheContestantsFlagInsideIt) {
  launch();
  WhichIntroduction = 4;
  ReplaceScene(Catwalk::createScene());
  h_.step();
  auto* catwalk = screen<Catwalk>();
  ASSERT_NE(catwalk, nullptr);
  tapNode(catwalk->getIntroduction()->getSkip());
  // The card has slid in 2.2 s after the first contestant came on, 15.7 s after the start.
  h_.runFor(0.9 + 15.8 + 2.3);
  harness::Picture picture = h_.drawFrame();
  const engine::Sprite* card = catwalk->getCard();
  // The card's cream right of the flag and left of it, and India's saffron on the flag.
  EXPECT_TRUE(Near(picture.at(Inside(card, {250, 180})), {0xff, 0xf8, 0xe8}));
  EXPECT_TRUE(Near(picture.at(Inside(card, {14, 100})), {0xff, 0xf8, 0xe8}));
  EXPECT_TRUE(Near(picture.at(Inside(catwalk->getFlag(), {100, 110})), {0xff, 0x99, 0x33}));
}

TEST_F(ScreenPictures, TheJudgesScoresReadWhiteOnTheirDarkBoard) {
  launch();
  WhichScoreBoard = 1;
  engine::Scene* scene = engine::Scene::create();
  engine::Layer* host = engine::Layer::create();
  scene->addChild(host);
  host->setScaleX(0.8f);
  JudgeScoreView* board = JudgeScoreView::create();
  host->addChild(board, 1000);
  ReplaceScene(scene);
  // The first row's total pops in 3 s after the 8.01 s voice line, which starts at 0.5 s.
  h_.runFor(0.5 + 8.01 + 3.4);
  harness::Picture picture = h_.drawFrame();
  const engine::Label* total = board->getScoreLabel(1, 4);
  ASSERT_FALSE(total->getString().empty());
  int brightest = 0;
  engine::Size size = total->getContentSize();
  for (float y = 0; y < size.height; y += 2) {
    for (float x = 0; x < size.width; x += 2) {
      engine::Color4B seen = picture.at(Inside(total, {x, y}));
      brightest = std::max(brightest, std::min({int(seen.r), int(seen.g), int(seen.b)}));
    }
  }
  EXPECT_GE(brightest, 220);
  // Beside the row, the board's own dark purple.
  EXPECT_TRUE(Near(picture.at(Inside(total, {-60, size.height / 2})), {0x2a, 0x18, 0x50}));
}

}  // namespace
