/*
 * Plays the garden event on the harness clock and compares the view with a timetable, mostly by
 * sampling just before and just after the moment when something is due. The fixture opens the
 * scene; its helpers skip the card, set a rider down near an end and wait out the pick-up or drop
 * that follows, so that a trip takes seconds and not a whole walk. A rider has to pick up at the
 * left end before it can drop at the right one, and the helpers count on that order. The character
 * and the win flag are globals shared with the view, so a test sets them before it opens a scene.
 */
#include "game/sports/clean_the_garden_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/google_analytics.h"
#include "game/shell/introduction_screen.h"
#include "game/shell/setting_panel.h"
#include "game/stage/judge_score_view.h"
#include "platform/engine/label.h"
#include "platform/engine/layer.h"
#include "platform/engine/log.h"
#include "platform/skeleton/skeleton.h"
#include "platform/skeleton/skeleton_animation.h"
#include "tests/game/sports_fixture.h"

namespace {

class Garden : public SportsTest {
 protected:
  void SetUp() override {
    // The hook goes in before the scene opens, because the view and its setting panel report their
    // names while opening.
    GoogleAnalytics::setScreenHook([this](const std::string& name) { screens_.push_back(name); });
    WhichCharacter = 1;  // the player drives rider 0
    garden_ = open<CleanTheGardenView>(&CleanTheGardenView::createScene);
  }

  // Skips the card through its own Skip button and steps frame by frame, so that the clock stands
  // at the frame where racing begins and a test can measure from it. A failed ASSERT leaves this
  // helper, not the test that called it.
  void startRacing() {
    auto* card =
        dynamic_cast<IntroductionScreen*>(garden_->getChildByTag(CleanTheGardenView::kCardTag));
    ASSERT_NE(card, nullptr);
    tapNode(card->getSkip());
    double end = h_.time() + 7.0;
    while (garden_->getState() != CleanTheGardenView::kRacing) {
      ASSERT_LT(h_.time(), end);
      h_.step();
    }
  }

  // Puts rider k just short of the end it walks to, so that its next step takes it there.
  void bringToItsEnd(int k) {
    engine::Node* rider = garden_->getRider(k);
    // An action still running could carry the rider on along its old walk, so it is stopped before
    // the position is set.
    rider->stopAllActions();
    // The direction picks the end: a rider going left is put 100 to the right of its left end, one
    // going right 100 to the left of its right end.
    rider->setPositionX(garden_->isGoingLeft(k) ? garden_->getLeftEnd(k).x + 100
                                                : garden_->getRightEnd(k).x - 100);
  }

  // Steps to the frame of the step at which rider k arrives; answers its time.
  double runUntilBusy(int k) {
    double end = h_.time() + 2.0;
    while (!garden_->isBusy(k)) {
      if (h_.time() > end) {
        // ADD_FAILURE is used because ASSERT cannot stand in a function that returns a value.
        ADD_FAILURE() << "rider " << k << " never arrived";
        break;
      }
      h_.step();
    }
    return h_.time();
  }

  // Waits out a pick-up (3 s) or a drop (3.5 s); the limit of 4 s covers both. It reports nothing
  // when the limit passes, so the caller's own checks have to catch that.
  void runWhileBusy(int k) {
    double end = h_.time() + 4.0;
    while (garden_->isBusy(k) && h_.time() < end) h_.step();
  }

  // Rider k picks up a bag at the left end.
  void pickUp(int k) {
    // The rider must be heading left at this point, otherwise it is brought to the right end
    // instead.
    bringToItsEnd(k);
    runUntilBusy(k);
    runWhileBusy(k);
  }

  // Rider k, carrying a bag, drops it at the right end.
  void drop(int k) {
    // The pick-up has turned the rider round, so the end it is brought to is now the right one.
    bringToItsEnd(k);
    runUntilBusy(k);
    runWhileBusy(k);
  }

  // The bag is a slot of the rider's skeleton, and its alpha tells whether it is carried: 0 is
  // hidden, 1 is shown.
  float bagAlpha(int k) { return garden_->getRider(k)->findSlot("bag")->color.a; }

  // Counts by type and not by tag, as a lookup by tag answers a single node and would miss a
  // second board.
  int boards() const {
    int count = 0;
    for (engine::Node* child : garden_->getChildren()) {
      count += dynamic_cast<JudgeScoreView*>(child) != nullptr;
    }
    return count;
  }

  CleanTheGardenView* garden_ = nullptr;
  std::vector<std::string> screens_;
};

TEST_F(Garden, OpensOnCardEightWithTheRidersAtTheBinsAndIsWinCleared) {
  isWin = true;  // left over from an event left early
  // SetUp has opened a garden already; a second one is opened to see that opening clears the flag.
  garden_ = open<CleanTheGardenView>(&CleanTheGardenView::createScene);
  EXPECT_FALSE(isWin);
  EXPECT_EQ(WhichIntroduction, 8);
  engine::Node* card = garden_->getChildByTag(CleanTheGardenView::kCardTag);
  ASSERT_NE(dynamic_cast<IntroductionScreen*>(card), nullptr);
  EXPECT_EQ(card->getLocalZOrder(), 1000000);
  EXPECT_EQ(h_.audio().music(), "7.Clean the Garden.mp3");
  // The panel reports after the view, so its name comes last; the view's own name is looked for
  // anywhere in the list.
  EXPECT_EQ(screens_.back(), "Mr.Zentavo Competition Mr.Quorvane Contest : SettingPanel");
  EXPECT_NE(std::find(screens_.begin(), screens_.end(),
                      "Mr.Zentavo Competition Mr.Quorvane Contest : CleanTheGardenView"),
            screens_.end());
  EXPECT_FALSE(garden_->getLevelExit()->isTouchEnabled());
  EXPECT_FLOAT_EQ(garden_->getRunButton()->getScale(), 0);
  EXPECT_TRUE(garden_->getRunButton()->isFlippedX()) << "the player walks left first";
  EXPECT_FLOAT_EQ(garden_->getScaleX(), 0.8f);
  // 127 - 4096 = -3969: the layer starts scrolled far to the left, which brings the right end,
  // where the riders wait, into the picture.
  EXPECT_FLOAT_EQ(garden_->getScrollLayer()->getPositionX(), 127 - 4 * 1024);
  const float scales[3] = {0.22f, 0.25f, 0.27f};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(garden_->getRider(k)->getPosition(), garden_->getRightEnd(k));
    EXPECT_FLOAT_EQ(garden_->getRider(k)->getScaleX(), scales[k]);
    EXPECT_FLOAT_EQ(bagAlpha(k), 0);
    EXPECT_EQ(garden_->getCountLabel(k)->getString(), "0");
    EXPECT_EQ(garden_->getBagCount(k), 0);
  }
  EXPECT_EQ(garden_->getIndicator()->getParent(), garden_->getRider(0));
  // Taps before the race hit nothing: the run button has no size yet.
  tapNode(garden_->getRunButton());
  h_.runFor(3.0);
  EXPECT_EQ(taps(), 0);
}

TEST_F(Garden, GoUnlocksTheOverlayAndStartsTheWalkAndTapsSpeedThePlayerUp) {
  startRacing();
  double start = h_.time();
  EXPECT_TRUE(garden_->getLevelExit()->isTouchEnabled());
  EXPECT_TRUE(garden_->getIndicator()->isVisible());
  for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(garden_->getRider(k)->getTimeScale(), 0.5f);
  // The first step of the walk is due 0.5 s after the start, so 0.45 and 0.55 lie on either side
  // of it.
  h_.runUntil(start + 0.45);
  EXPECT_EQ(garden_->getTick(), 0);
  EXPECT_EQ(effectPlays("Now tap the button as fast as you can.mp3"), 0);
  h_.runUntil(start + 0.55);
  EXPECT_EQ(garden_->getTick(), 1);
  EXPECT_EQ(effectPlays("Now tap the button as fast as you can.mp3"), 1);
  EXPECT_EQ(garden_->getRider(1)->getCurrent(0)->name(), "Walk_EB");
  tapNode(garden_->getRunButton());
  EXPECT_EQ(taps(), 1);
  // The starting speed of 40 plus 7 for one tap.
  EXPECT_FLOAT_EQ(garden_->getModel().speed(0), 47);
  // A second without a tap takes 15 off while the speed is above 50; 47 stays.
  h_.runFor(1.05);
  EXPECT_FLOAT_EQ(garden_->getModel().speed(0), 47);
}

TEST_F(Garden, APickUpAndADropFollowTheirTimingsAndCountTheBag) {
  startRacing();
  h_.runFor(0.6);
  // The sign of the x scale is the way the rider faces. This is the value for walking left; its
  // negative is expected on the way back.
  const float left = garden_->getRider(0)->getScaleX();
  bringToItsEnd(0);
  // Counted from the arrival, Take_Bag starts at 0.5 s, the bag, its sound and the turned button
  // come at 2 s, and the rider turns and walks off at 3 s.
  double at = runUntilBusy(0);
  // The direction changes on arrival, about 3 s before the rider is seen to turn.
  EXPECT_FALSE(garden_->isGoingLeft(0));
  h_.runUntil(at + 0.45);
  EXPECT_NE(garden_->getRider(0)->getCurrent(0)->name(), "Take_Bag");
  h_.runUntil(at + 0.55);
  EXPECT_EQ(garden_->getRider(0)->getCurrent(0)->name(), "Take_Bag");
  EXPECT_EQ(garden_->getState(), CleanTheGardenView::kPickedUp);
  EXPECT_FLOAT_EQ(garden_->getRider(0)->getPositionX(), garden_->getLeftEnd(0).x);
  h_.runUntil(at + 1.95);
  EXPECT_FLOAT_EQ(bagAlpha(0), 0);
  EXPECT_TRUE(garden_->getRunButton()->isFlippedX());
  EXPECT_EQ(effectPlays("garbage bag take.mp3"), 0);
  h_.runUntil(at + 2.05);
  EXPECT_FLOAT_EQ(bagAlpha(0), 1);
  EXPECT_FALSE(garden_->getRunButton()->isFlippedX());
  EXPECT_EQ(effectPlays("garbage bag take.mp3"), 1);
  h_.runUntil(at + 2.95);
  EXPECT_TRUE(garden_->isBusy(0));
  EXPECT_FLOAT_EQ(garden_->getRider(0)->getScaleX(), left);
  EXPECT_FLOAT_EQ(garden_->getRider(0)->getPositionX(), garden_->getLeftEnd(0).x)
      << "a busy rider stands still";
  h_.runUntil(at + 3.05);
  EXPECT_FALSE(garden_->isBusy(0));
  EXPECT_FLOAT_EQ(garden_->getRider(0)->getScaleX(), -left);
  EXPECT_EQ(garden_->getRider(0)->getCurrent(0)->name(), "Walk_Bag");

  bringToItsEnd(0);
  // The drop has a timetable of its own: Put_Bag at 0.5 s, the count, the sounds and the hidden
  // bag at 2.5 s, walking again at 3.5 s.
  at = runUntilBusy(0);
  EXPECT_TRUE(garden_->isGoingLeft(0));
  h_.runUntil(at + 0.55);
  EXPECT_EQ(garden_->getRider(0)->getCurrent(0)->name(), "Put_Bag");
  EXPECT_EQ(garden_->getState(), CleanTheGardenView::kDropped);
  h_.runUntil(at + 2.45);
  EXPECT_EQ(garden_->getBagCount(0), 0);
  EXPECT_FLOAT_EQ(bagAlpha(0), 1);
  h_.runUntil(at + 2.55);
  EXPECT_EQ(garden_->getBagCount(0), 1);
  EXPECT_EQ(garden_->getCountLabel(0)->getString(), "1");
  EXPECT_FLOAT_EQ(bagAlpha(0), 0);
  EXPECT_TRUE(garden_->getRunButton()->isFlippedX());
  EXPECT_EQ(effectPlays("garbage bag put in dustbin.mp3"), 1);
  EXPECT_EQ(effectPlays("Go back and take another bag.mp3"), 1);
  h_.runUntil(at + 3.45);
  EXPECT_TRUE(garden_->isBusy(0));
  h_.runUntil(at + 3.55);
  EXPECT_FALSE(garden_->isBusy(0));
  EXPECT_FLOAT_EQ(garden_->getRider(0)->getScaleX(), left);
  EXPECT_EQ(garden_->getRider(0)->getCurrent(0)->name(), "Walk_EB");
  for (int k = 1; k < 3; ++k) EXPECT_EQ(garden_->getBagCount(k), 0);
}

// Bag counts are set up as a race in progress would have them; then one rider drops a bag.
TEST_F(Garden, ThePlayersContestantWinsWithExactlyTwoBags) {
  struct Case {
    const char* what;
    std::array<int, 3> counts;
    int dropper;
    bool win, ended;
  };
  // The totals after the drop are 4, 4, 2 and 2, so the first two cases end the race. The win goes
  // by rider 0's own count: in the third case his 1 + 1 bags win with two in all, in the second
  // his single bag loses although the race is over.
  const std::vector<Case> cases = {
      {"his second bag, a rival at two: four in all", {1, 2, 0}, 0, true, true},
      {"a rival's bag makes four; he has one", {1, 1, 1}, 1, false, true},
      {"his second bag wins before the race ends", {1, 0, 0}, 0, true, false},
      {"a rival's second bag is no win of his", {0, 1, 0}, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    garden_ = open<CleanTheGardenView>(&CleanTheGardenView::createScene);
    startRacing();
    // The tag of a count label holds that rider's count: with a tag of 1, one drop must make
    // getBagCount answer 2.
    for (int k = 0; k < 3; ++k) garden_->getCountLabel(k)->setTag(c.counts[k]);
    pickUp(c.dropper);
    drop(c.dropper);
    EXPECT_EQ(garden_->getBagCount(c.dropper), c.counts[c.dropper] + 1);
    EXPECT_EQ(isWin, c.win);
    EXPECT_EQ(garden_->hasEnded(), c.ended);
    EXPECT_EQ(garden_->isTouchEnabled(), !c.ended);
  }
}

TEST_F(Garden, APlayerWhoNeverTapsLosesAndTheRaceEndsOnceAtFourBagsOnBoardThree) {
  engine::LogCapture log;
  startRacing();
  while (!garden_->hasEnded()) {
    h_.step();
    // Without this limit a race that does not end would hang the test run.
    ASSERT_LT(h_.time(), 200);
  }
  double ended = h_.time();
  int total = 0;
  for (int k = 0; k < 3; ++k) total += garden_->getBagCount(k);
  EXPECT_EQ(total, 4);
  EXPECT_LT(garden_->getBagCount(0), 2);
  // The decay works on speeds above 50, so 40 is left alone.
  EXPECT_FLOAT_EQ(garden_->getModel().speed(0), 40);
  EXPECT_FALSE(isWin);
  EXPECT_FALSE(garden_->isTouchEnabled());
  EXPECT_FALSE(garden_->isKeyBackEnabled());
  EXPECT_FALSE(garden_->getIndicator()->isVisible());
  EXPECT_GT(garden_->getIndicator()->getPositionX(), 10000);
  h_.runUntil(ended + 1.45);
  EXPECT_EQ(effectPlays("PARTICLE.mp3"), 0);
  h_.runUntil(ended + 1.55);
  EXPECT_EQ(effectPlays("PARTICLE.mp3"), 1);
  // Read just after the riders' steps are due to stop, 1.5 s past the end; the same number 2.4 s
  // later shows that they did.
  int tick = garden_->getTick();
  for (int k = 0; k < 3; ++k) {
    ASSERT_NE(garden_->getRider(k)->getCurrent(1), nullptr);
    EXPECT_EQ(garden_->getRider(k)->getCurrent(1)->name(), "Idle_EB");
  }
  h_.runUntil(ended + 3.95);
  EXPECT_EQ(garden_->getTick(), tick) << "the riders' steps have stopped";
  EXPECT_EQ(boards(), 0);
  h_.runUntil(ended + 4.05);
  ASSERT_EQ(boards(), 1);
  EXPECT_EQ(WhichScoreBoard, 3);
  engine::Node* board = garden_->getChildByTag(CleanTheGardenView::kBoardTag);
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->getLocalZOrder(), 1000000);
  h_.runFor(6.0);
  EXPECT_EQ(boards(), 1);
  EXPECT_EQ(log.count("Four bags are in the bins"), 1);
}

// Two rivals drop their bags in the same frame, taking the count from three to five; then the
// player drops his second bag while the riders still walk. The race ends once, at four, and the
// player's late second bag still wins him the event.
TEST_F(Garden, TwoDropsInOneFrameEndTheRaceOnceAndALateSecondBagStillWins) {
  engine::LogCapture log;
  startRacing();
  // Three bags in all: one more drop ends the race, and two in one frame take the total to five.
  for (int k = 0; k < 3; ++k) garden_->getCountLabel(k)->setTag(1);
  // The player picks up first, so that he has a bag in hand for his late drop.
  pickUp(0);
  bringToItsEnd(1);
  bringToItsEnd(2);
  runUntilBusy(1);
  ASSERT_TRUE(garden_->isBusy(2)) << "both arrive at the bags on one step";
  runWhileBusy(1);
  bringToItsEnd(1);
  bringToItsEnd(2);
  runUntilBusy(1);
  ASSERT_TRUE(garden_->isBusy(2));
  while (!garden_->hasEnded()) h_.step();
  EXPECT_EQ(garden_->getBagCount(1), 2);
  EXPECT_EQ(garden_->getBagCount(2), 2) << "both drops ran in the frame of the end";
  EXPECT_FALSE(isWin);
  double ended = h_.time();
  // The player reaches the bins within the 1.5 s that the riders keep walking.
  bringToItsEnd(0);
  // He has to arrive before the riders' steps stop. The drop begun then counts its bag 2.5 s
  // later, when those steps are already over.
  EXPECT_LT(runUntilBusy(0), ended + 1.5);
  runWhileBusy(0);
  EXPECT_EQ(garden_->getBagCount(0), 2);
  EXPECT_TRUE(isWin);
  h_.runUntil(ended + 8.0);
  EXPECT_EQ(boards(), 1);
  EXPECT_EQ(log.count("Four bags are in the bins"), 1);
}

}  // namespace
