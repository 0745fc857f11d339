// Character selection after its introduction card: the arrows and their dimmed ends, each
// contestant's pick, Home back to the title, and a back key that does nothing.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/foundation/game_state.h"
#include "game/foundation/scene_replacement.h"
#include "game/shell/character_selection.h"
#include "game/shell/introduction_screen.h"
#include "game/shell/main_screen.h"
#include "platform/engine/log.h"
#include "platform/engine/sprite.h"
#include "platform/engine/view.h"
#include "tests/game/shell_fixture.h"

namespace {

class CharacterSelectionTest : public ShellTest {
 protected:
  // Opens character selection from the title's Play and skips its card.
  void SetUp() override {
    ShellTest::SetUp();
    log_ = std::make_unique<engine::LogCapture>();
    launch();
    ASSERT_TRUE(runUntilShowing("MainScreen", 1.0));
    h_.runFor(1.5);
    tapNode(screen<MainScreen>()->getPlayButton());
    ASSERT_TRUE(runUntilShowing("CharacterSelection", 1.5));
    selection_ = screen<CharacterSelection>();
    ASSERT_NE(selection_, nullptr);
    h_.runFor(1.0);
    tapNode(selection_->getIntroduction()->getSkip());
    h_.runFor(1.0);
    ASSERT_EQ(selection_->getChildByTag(555), nullptr);
  }

  int page() const { return selection_->getCurrentPage(); }
  int next() const { return selection_->getNextArrow()->getOpacity(); }
  int previous() const { return selection_->getPreviousArrow()->getOpacity(); }

  CharacterSelection* selection_ = nullptr;
  std::unique_ptr<engine::LogCapture> log_;
};

TEST_F(CharacterSelectionTest, ArrowsPageThroughTheContestantsAndDimAtTheEnds) {
  EXPECT_EQ(page(), 1);
  EXPECT_EQ(previous(), 150);
  EXPECT_EQ(next(), 255);
  tapNode(selection_->getPreviousArrow());
  EXPECT_EQ(page(), 1);
  EXPECT_EQ(effectPlays("arrow tap character.mp3"), 0);

  tapNode(selection_->getNextArrow());
  EXPECT_EQ(page(), 2);
  EXPECT_EQ(previous(), 255);
  EXPECT_EQ(next(), 255);
  EXPECT_EQ(effectPlays("arrow tap character.mp3"), 1);
  tapNode(selection_->getNextArrow());  // within 0.6 s: ignored
  EXPECT_EQ(page(), 2);

  h_.runFor(0.65);
  tapNode(selection_->getNextArrow());
  EXPECT_EQ(page(), 3);
  EXPECT_EQ(previous(), 255);
  EXPECT_EQ(next(), 150);
  h_.runFor(0.65);
  tapNode(selection_->getNextArrow());
  EXPECT_EQ(page(), 3);

  tapNode(selection_->getPreviousArrow());
  EXPECT_EQ(page(), 2);
  EXPECT_EQ(effectPlays("arrow tap character.mp3"), 3);
}

TEST_F(CharacterSelectionTest, OnlyTheShownPageIsDrawnAndCanBePicked) {
  tapNode(selection_->getNextArrow());
  h_.runFor(0.65);
  for (int p = 1; p <= 3; ++p) {
    float expected = p == 2 ? 1.0f : 0.0f;
    EXPECT_NEAR(selection_->getPicture(p)->getScaleX(), expected, 1e-4) << p;
    EXPECT_NEAR(selection_->getFlag(p)->getScaleX(), expected, 1e-4) << p;
    EXPECT_NEAR(selection_->getCountryName(p)->getScaleX(), expected, 1e-4) << p;
  }
}

TEST_F(CharacterSelectionTest, TheWayHereReportsEachScreenAndFindsEveryFile) {
  const std::string prefix = "Mr.Zentavo Competition Mr.Quorvane Contest : ";
  const std::vector<std::string> expected = {
      "Mr.Zentavo Competition Mr.Quorvane Contest:MainScreen", prefix + "IntroductionScreen",
      prefix + "CharacterSelection"};
  EXPECT_EQ(screens_, expected);
  tapNode(selection_->getNextArrow());
  h_.runFor(0.65);
  tapNode(selection_->getPicture(2));
  h_.runFor(1.5);
  EXPECT_EQ(log_->count("missing asset"), 0);
  EXPECT_EQ(log_->count("cannot find"), 0);
  EXPECT_EQ(log_->count("cannot open"), 0);
  EXPECT_EQ(log_->count("broken"), 0);
}

TEST_F(CharacterSelectionTest, ChoiceVoiceFollowsTheCard) {
  // The card closed 0.9 s after Skip; the voice comes 1 s after that.
  EXPECT_EQ(effectPlays("Select Your Favourite Character.mp3"), 0);
  h_.runFor(1.0);
  EXPECT_EQ(effectPlays("Select Your Favourite Character.mp3"), 1);
  EXPECT_EQ(h_.audio().music(), "1.Choose Your Country View_music.mp3");
}

class PickTest : public CharacterSelectionTest, public ::testing::WithParamInterface<int> {};

TEST_P(PickTest, PickingAContestantRecordsItForTheRun) {
  int contestant = GetParam();
  for (int p = 1; p < contestant; ++p) {
    tapNode(selection_->getNextArrow());
    h_.runFor(0.65);
  }
  int bursts = effectPlays("ToolApplyParticle.mp3");  // Play's, on the title
  tapNode(selection_->getPicture(contestant));
  EXPECT_EQ(WhichCharacter, contestant);
  EXPECT_FALSE(isReset);
  EXPECT_EQ(effectPlays("ToolApplyParticle.mp3"), bursts + 1);
  // Touch is off for 3 s: a second pick is ignored.
  WhichCharacter = 0;
  tapNode(selection_->getPicture(contestant));
  EXPECT_EQ(WhichCharacter, 0);
  WhichCharacter = contestant;
  // 1 s after the pick the level map comes in through a 1 s round fade.
  h_.runFor(2.5);
  EXPECT_EQ(showing(), "Level_Screen");
}

TEST_F(CharacterSelectionTest, APickBeforeTheChoiceVoiceSilencesIt) {
  // The fixture's Skip closed the card 0.1 s ago; the voice would come 0.9 s from now.
  tapNode(selection_->getPicture(1));
  h_.runFor(2.0);
  EXPECT_EQ(WhichCharacter, 1);
  EXPECT_EQ(effectPlays("Select Your Favourite Character.mp3"), 0);
}

INSTANTIATE_TEST_SUITE_P(EachContestant, PickTest, ::testing::Values(1, 2, 3));

TEST_F(CharacterSelectionTest, HomeGoesBackToTheTitleAndKeepsTheChoice) {
  WhichCharacter = 2;
  tapNode(selection_->getHomeButton());
  double tapped = h_.time();
  EXPECT_EQ(effectPlays("Other button.mp3"), 2);  // the card's Skip, then Home
  h_.runUntil(tapped + 0.45);
  EXPECT_EQ(showing(), "CharacterSelection");
  h_.runUntil(tapped + 0.55);
  EXPECT_EQ(showing(), "RoundFadeTransition");
  ASSERT_TRUE(runUntilShowing("MainScreen", 1.05));
  EXPECT_NEAR(h_.time() - tapped, 1.5, 0.05);
  EXPECT_EQ(WhichCharacter, 2);
  EXPECT_TRUE(isReset);
  // The second visit keeps the banner squeeze without making it again.
  EXPECT_FLOAT_EQ(director().getRunningScene()->getScaleY(), 0.85f);
}

TEST_F(CharacterSelectionTest, BackKeyDoesNothing) {
  h_.back();
  h_.runFor(1.0);
  EXPECT_EQ(showing(), "CharacterSelection");
  EXPECT_EQ(hostCallCount("getInstance"), 0);
}

TEST(ScreenListeners, BackKeyWaitsOneSecondOnEveryScreen) {
  harness::Harness h;
  GameApplication app{&SplashScreen::createScene};
  ASSERT_TRUE(h.launch(app));
  h.step();
  for (engine::Scene* (*factory)() : {&MainScreen::createScene, &CharacterSelection::createScene}) {
    ReplaceScene(factory());
    h.step();
    auto* screen = dynamic_cast<ScreenLayer*>(
        engine::Director::instance().getRunningScene()->getChildren().front());
    ASSERT_NE(screen, nullptr);
    auto* card = dynamic_cast<ScreenLayer*>(screen->getChildByTag(555));
    h.runFor(0.95);
    EXPECT_FALSE(screen->isKeyBackEnabled()) << engine::className(screen);
    if (card) {
      EXPECT_FALSE(card->isKeyBackEnabled());
    }
    h.runFor(0.1);
    EXPECT_TRUE(screen->isKeyBackEnabled()) << engine::className(screen);
    if (card) {
      EXPECT_TRUE(card->isKeyBackEnabled());
    }
  }
}

}  // namespace

namespace {

// A portrait window gets the portrait design space; the way to a pick works there too.
class PortraitTest : public ShellTest {};

TEST_F(PortraitTest, APortraitWindowPlaysThroughToAPick) {
  director().reset();
  director().setView(engine::View::createWithFrame("harness", {768, 1024}));
  launch();
  ASSERT_TRUE(runUntilShowing("MainScreen", 1.0));
  EXPECT_EQ(director().getWinSize(), engine::Size(768, 1024));
  h_.runFor(1.5);
  tapNode(screen<MainScreen>()->getPlayButton());
  ASSERT_TRUE(runUntilShowing("CharacterSelection", 1.5));
  auto* selection = screen<CharacterSelection>();
  // Narrow layout on a portrait window: squeezed in both directions.
  EXPECT_FLOAT_EQ(selection->getScaleX(), 0.8f);
  EXPECT_FLOAT_EQ(selection->getScaleY(), 0.8f);
  h_.runFor(1.0);
  tapNode(selection->getIntroduction()->getSkip());
  h_.runFor(1.0);
  tapNode(selection->getPicture(1));
  EXPECT_EQ(WhichCharacter, 1);
  EXPECT_FALSE(isReset);
}

}  // namespace
