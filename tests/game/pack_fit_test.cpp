// The placeholder pack fits the screens that show it: the title's background reaches the corners
// of a 5:3 frame, the catwalk's contestant stays in place when he turns his back, and every text
// laid out in the pack's font fits the box its screen gives it at the screen's own size.

#include <gtest/gtest.h>

#include <string>

#include "game/foundation/game_application.h"
#include "game/foundation/level_registry.h"
#include "game/foundation/yes_no_popup.h"
#include "game/shell/introduction_cards.h"
#include "game/shell/level_screen.h"
#include "game/shell/splash_screen.h"
#include "game/shell/write_a_review.h"
#include "game/stage/catwalk.h"
#include "game/stage/proposeview.h"
#include "platform/engine/files.h"
#include "platform/engine/label.h"
#include "platform/engine/ref.h"
#include "platform/skeleton/skeleton_animation.h"
#include "tests/game/stage_fixture.h"
#include "tests/harness/harness.h"

namespace {

// The size `text` is drawn at in the pack's card and panel font at `size` in a box of `box`, when
// shrunk until it fits: the size itself when it fits as it is.
float FittedSize(const std::string& text, float size, engine::Size box) {
  engine::RefPtr<engine::Label> label(
      engine::Label::createWithTTF(text, "ahronbd_0.ttf", size, box));
  label->setOverflow(engine::Label::Overflow::SHRINK);
  return label->getRenderedFontSize();
}

// Every label with a box under `root`, each laid out again at its own size in its own box.
void ExpectEveryBoxedTextFits(const engine::Node* root, int& boxed) {
  if (auto* label = dynamic_cast<const engine::Label*>(root)) {
    engine::Size box = label->getDimensions();
    if (box.width > 0 && box.height > 0 && !label->getString().empty()) {
      ++boxed;
      EXPECT_EQ(FittedSize(label->getString(), label->getFontSize(), box), label->getFontSize())
          << '"' << label->getString() << '"';
    }
  }
  for (const engine::Node* child : root->getChildren()) ExpectEveryBoxedTextFits(child, boxed);
}

class PackFrame : public ::testing::Test {
 protected:
  PackFrame() { engine::Files::instance().setSearchPaths({ZEN_ASSET_PACK_DIR}); }

  harness::Harness h_{{1280, 768}};
};

TEST_F(PackFrame, TheTitleBackgroundFillsTheSidesOfA5To3Frame) {
  h_.answerShellHostMethods();
  GameApplication app{&SplashScreen::createScene};
  ASSERT_TRUE(h_.launch(app));
  ASSERT_TRUE(h_.runUntilShowing("MainScreen", 3.0));
  h_.runFor(0.5);
  harness::Picture picture = h_.drawFrame();
  ASSERT_EQ(picture.width, 1280);
  // The frame's outermost columns, halfway up (design x 0 and 1023 at 1.25 pixels a unit).
  for (float x : {0.5f, 1023.0f}) {
    engine::Color4B seen = picture.at({x, 384});
    EXPECT_GT(seen.r + seen.g + seen.b, 40) << "x " << x;
  }
}

class TextFit : public ScreenTest {
 protected:
  // Every boxed text of the running scene fits; answers how many there were.
  int checkScene() {
    int boxed = 0;
    ExpectEveryBoxedTextFits(director().getRunningScene(), boxed);
    return boxed;
  }
};

TEST_F(TextFit, EveryCardTextFitsItsBox) {
  for (int number = 1; number <= 18; ++number) {
    const IntroductionCard* card = FindIntroductionCard(number);
    ASSERT_NE(card, nullptr) << number;
    EXPECT_EQ(FittedSize(card->text, 30, {652, 175}), 30) << "card " << number;
  }
}

TEST_F(TextFit, TheReviewPageTitleAndBodyFitTheirBoxes) {
  ReplaceScene(WriteAReview::createScene());
  h_.step();
  EXPECT_EQ(checkScene(), 2);
}

TEST_F(TextFit, TheResetQuestionFitsItsBox) {
  ResetLevels();
  ReplaceScene(Level_Screen::createScene());
  h_.runFor(3.1);
  auto* map = screen<Level_Screen>();
  ASSERT_NE(map, nullptr);
  tapNode(map->getReset());
  ASSERT_NE(YesNoPopup::of(map), nullptr);
  EXPECT_EQ(checkScene(), 1);
}

TEST_F(TextFit, EveryProposalLineFitsItsRow) {
  // The rows are 680 by 100 at size 25.
  for (int line = 1; line <= Proposeview::kLines; ++line) {
    EXPECT_EQ(FittedSize(Proposeview::LineText(line), 25, {680, 100}), 25) << "line " << line;
  }
}

class CatwalkTurn : public StageTest {};

TEST_F(CatwalkTurn, TheContestantTurnsOnTheSpot) {
  auto* show = open<Catwalk>(&Catwalk::createScene, 4);
  ASSERT_NE(show, nullptr);
  // The first contestant is on and touch is back 16.3 s after the card closes.
  runTo(skipCard(show->getIntroduction()) + 16.5);
  skeleton::SkeletonAnimation* front = show->getFrontView(1);
  skeleton::SkeletonAnimation* back = show->getBackView(1);
  // Walk forward and three poses, each tap once the last move has ended; the fifth turns him.
  for (int tap = 1; tap <= 5; ++tap) {
    for (double waited = 0; !show->isLatched(); waited += 1.0 / 60) {
      ASSERT_LT(waited, 20) << "tap " << tap;
      runFor(1.0 / 60);
    }
    if (tap == 5) break;
    tapNode(show->getTapTarget());
    ASSERT_EQ(show->getTapCount(), tap);
  }
  engine::Rect before = front->getBoundingBox();
  tapNode(show->getTapTarget());
  ASSERT_TRUE(back->isVisible());
  runFor(1.0 / 60);
  engine::Rect after = back->getBoundingBox();
  // His feet and his middle stay where they were.
  EXPECT_NEAR(after.midX(), before.midX(), 20);
  EXPECT_NEAR(after.minY(), before.minY(), 20);
}

}  // namespace
