// The activity selection of level 8: card 14, the anchor's announcement, the three cards that grow
// in at 11.5 s, the choice that opens the farm by name, and the farms nobody has built yet.

#include "game/shell/activity_selection.h"

#include <gtest/gtest.h>

#include "game/foundation/game_state.h"
#include "game/foundation/hint_animation.h"
#include "game/foundation/level_registry.h"
#include "game/foundation/scene_registry.h"
#include "platform/engine/transition_scene.h"
#include "platform/skeleton/skeleton_animation.h"
#include "tests/game/activities_fixture.h"

namespace {

constexpr const char* kAnnouncement =
    "In this section, Contestants need to perform extra activities like farming.mp3";

// Tests call openAndStart first and runToChoice after it, because the second measures its time
// from the started_ that the first sets.
class ActivitySelectionTest : public ActivitiesTest {
 protected:
  // The screen with its card skipped: ViewStart has just run.
  void openAndStart() {
    selection_ = open<ActivitySelection>(&ActivitySelection::createScene);
    ASSERT_NE(selection_, nullptr);
    skip(selection_->getIntroduction());
    // Taken after the skip, so the tests' times count from ViewStart, however long opening the
    // screen took.
    started_ = h_.time();
  }

  // Runs to a fixed moment, not for a length of time, so it may follow other runs. The extra 1.6 s
  // lets the cards reach full scale and ends before the arrow check at 4.1 s.
  void runToChoice() { h_.runUntil(started_ + ActivitySelection::kChoiceAt + 1.6); }

  ActivitySelection* selection_ = nullptr;
  double started_ = 0;
};

TEST_F(ActivitySelectionTest, LevelEightOpensItUnderCardFourteen) {
  // Levels are looked up from zero, so level 8 is entry 7.
  const LevelEntry* level = FindLevel(7);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->introduction, 14);
  selection_ = open<ActivitySelection>(level->firstScene);
  ASSERT_NE(selection_, nullptr);
  EXPECT_EQ(WhichIntroduction, 14);
  EXPECT_EQ(h_.audio().music(), "2.Teacher In the School.mp3");
  EXPECT_FLOAT_EQ(selection_->getScaleX(), 0.8f);
  EXPECT_EQ(selection_->getAnchor()->findSlot("MR")->color.a, 0.0f);
}

TEST_F(ActivitySelectionTest, TheAnchorSpeaksThenTheCardsGrowInAndOnlyThenCount) {
  openAndStart();
  // A card tapped while the cards are still at scale 0 hits nothing.
  h_.runFor(0.5);
  tapNode(selection_->getCard(1));
  EXPECT_EQ(WhichSubLevel[3], 0);

  h_.runUntil(started_ + 1.05);
  EXPECT_EQ(effectPlays(kAnnouncement), 1);
  h_.runUntil(started_ + 10.05);
  EXPECT_EQ(selection_->getAnchor()->getCurrent(1)->name(), "lipsing_1_Step_3");
  // The announcement is still running at 10.05 s, so this tap must leave the sub level at 0 just
  // as the early one did.
  tapNode(selection_->getCard(2));
  EXPECT_EQ(WhichSubLevel[3], 0);
  EXPECT_FLOAT_EQ(selection_->getCard(3)->getScale(), 0.0f);

  runToChoice();
  for (int activity = 1; activity <= 3; ++activity) {
    EXPECT_FLOAT_EQ(selection_->getCard(activity)->getScale(), 1.0f) << activity;
  }
  EXPECT_TRUE(shows(selection_->getStoryScreen(), "ACT_Screen.png"));
  // After its 4 s delay the arrow bobs at one of the cards.
  h_.runUntil(started_ + ActivitySelection::kChoiceAt + 4.1);
  engine::Vec2 arrow = selection_->getHint()->getArrow()->getPosition();
  int pointed = 0;
  for (int activity = 1; activity <= 3; ++activity) {
    // Each comparison adds 0 or 1. A total of 1 means the arrow is within 20 units of exactly one
    // card, whichever that is.
    pointed += arrow.distance(selection_->getCard(activity)->getPosition()) < 20;
  }
  EXPECT_EQ(pointed, 1);
}

TEST_F(ActivitySelectionTest, TheAppleCardOpensTheAppleFarmASecondLaterAndASecondTapDoesNothing) {
  openAndStart();
  runToChoice();
  tapNode(selection_->getCard(1));
  EXPECT_EQ(WhichSubLevel[3], 1);
  EXPECT_EQ(effectPlays("ToolApplyParticle.mp3"), 1);
  h_.runFor(0.5);
  // This tap falls inside the one-second wait. It must neither replace the chosen 1 with 3 nor
  // play the sound again.
  tapNode(selection_->getCard(3));
  EXPECT_EQ(WhichSubLevel[3], 1);
  EXPECT_EQ(effectPlays("ToolApplyParticle.mp3"), 1);
  // Together with the 0.5 s above this is 0.95 s after the first tap, just before the change; the
  // next 0.1 s crosses the one-second mark.
  h_.runFor(0.45);
  EXPECT_EQ(showing(), "ActivitySelection");
  h_.runFor(0.1);
  EXPECT_TRUE(director().getRunningScene()->isTransition());
  h_.runFor(1.2);
  EXPECT_EQ(showing(), "AppleView");
  expectNothingMissing();
}

TEST_F(ActivitySelectionTest, EachCardOpensItsOwnFarm) {
  const char* farms[] = {"AppleView", "CornView", "WheatView"};
  for (int activity = 1; activity <= 3; ++activity) {
    SCOPED_TRACE(activity);
    openAndStart();
    runToChoice();
    tapNode(selection_->getCard(activity));
    // Covers the one-second wait and the transition after it.
    h_.runFor(2.5);
    EXPECT_EQ(WhichSubLevel[3], activity);
    EXPECT_EQ(showing(), farms[activity - 1]);
  }
  expectNothingMissing();
}

TEST_F(ActivitySelectionTest, AFarmNobodyMakesLeavesTheChoiceOpen) {
  // Card 1 is left out because its farm must stay registered: it is the way on at the end of each
  // round.
  for (int activity : {2, 3}) {
    SCOPED_TRACE(activity);
    // A null entry under the farm's name stands for a farm that is not built.
    RegisterScene(ActivitySelection::SceneNameOf(activity), nullptr);
    openAndStart();
    runToChoice();
    // Cleared so that the message found below can only come from this tap.
    log_.clear();
    tapNode(selection_->getCard(activity));
    h_.runFor(1.5);
    EXPECT_TRUE(
        log_.contains("no scene is registered as " + ActivitySelection::SceneNameOf(activity)));
    EXPECT_EQ(showing(), "ActivitySelection");
    EXPECT_FALSE(director().getRunningScene()->isTransition());
    // Touch comes back with the end of the 3 s pause, and the apple card still leads on.
    h_.runFor(1.6);
    EXPECT_TRUE(selection_->isTouchEnabled());
    tapNode(selection_->getCard(1));
    h_.runFor(2.5);
    EXPECT_EQ(showing(), "AppleView");
  }
}

TEST_F(ActivitySelectionTest, AFarmRegisteredLaterIsOpenedByItsName) {
  // Any scene can stand in for the farm. Seeing this one open shows that the card goes by the
  // registered name and not by a fixed class.
  RegisterScene("WheatView", &ActivitySelection::createScene);
  openAndStart();
  runToChoice();
  tapNode(selection_->getCard(3));
  h_.runFor(2.5);
  EXPECT_EQ(WhichSubLevel[3], 3);
  auto* next = screen<ActivitySelection>();
  ASSERT_NE(next, nullptr);
  // Both screens have the same type, so only a different pointer proves that a new one opened.
  EXPECT_NE(next, selection_);
}

}  // namespace
