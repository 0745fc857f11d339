/*
 * Drives the running race from its card through the countdown, the race and the end card to the
 * swimming round. The helpers build on each other: skipCard() notes when the countdown began,
 * startRacing() goes on until the run button can be tapped, and tapRun() taps it at a chosen pace.
 * Times in the tests are counted from those moments, often with one check just before an event and
 * one just after. The expected speeds and positions come from the race's own model or are written
 * out as numbers.
 */
#include "game/sports/running_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/google_analytics.h"
#include "game/foundation/hint_animation.h"
#include "game/foundation/round_fade_transition.h"
#include "game/foundation/scene_registry.h"
#include "game/shell/introduction_screen.h"
#include "game/shell/setting_panel_sports.h"
#include "game/sports/swimming_race_view.h"
#include "platform/engine/label.h"
#include "platform/engine/layer.h"
#include "platform/engine/log.h"
#include "platform/engine/progress_timer.h"
#include "platform/skeleton/skeleton_animation.h"
#include "tests/game/sports_fixture.h"

namespace {

class Running : public SportsTest {
 protected:
  void SetUp() override {
    GoogleAnalytics::setScreenHook([this](const std::string& name) { screens_.push_back(name); });
    race_ = open<RunningView>(&RunningView::createScene);
  }

  // Skip on the introduction card; the card closes 0.9 s later and the countdown begins.
  void skipCard() {
    auto* card = dynamic_cast<IntroductionScreen*>(race_->getChildByTag(TapRace::kCardTag));
    ASSERT_NE(card, nullptr);
    tapNode(card->getSkip());
    double tapped = h_.time();
    // The card is gone once no child carries its tag. Stepping one frame at a time makes
    // countdownFrom_ the time of the first frame without it, which the countdown test needs for
    // checks 0.05 s from an event.
    while (race_->getChildByTag(TapRace::kCardTag)) {
      ASSERT_LT(h_.time(), tapped + 1.0);
      h_.step();
    }
    countdownFrom_ = h_.time();
  }

  void startRacing() {
    skipCard();
    ASSERT_TRUE(runUntilRacing(race_, 5.0));
    h_.runFor(1.6);  // the run button has grown
  }

  // The default gap of 0.1 s keeps the taps well inside the second after which the player starts
  // to slow down.
  void tapRun(int times, double apart = 0.1) {
    for (int i = 0; i < times; ++i) {
      tapNode(race_->getRunButton());
      h_.runFor(apart);
    }
  }

  RunningView* race_ = nullptr;
  double countdownFrom_ = 0;  // when the card went and the countdown began
  std::vector<std::string> screens_;
};

TEST_F(Running, OpensOnItsCardWithTheRoundsOverlayLockedAndTheRunnersIdling) {
  EXPECT_EQ(VarSport1View, 1);
  EXPECT_EQ(WhichIntroduction, 6);
  EXPECT_EQ(WhichSubLevel[1], 2);
  EXPECT_NE(dynamic_cast<IntroductionScreen*>(race_->getChildByTag(TapRace::kCardTag)), nullptr);
  EXPECT_EQ(race_->getChildByTag(TapRace::kCardTag)->getLocalZOrder(), 1000000);
  EXPECT_EQ(screens_, (std::vector<std::string>{
                          "Mr.Zentavo Competition Mr.Quorvane Contest : IntroductionScreen",
                          "Mr.Zentavo Competition Mr.Quorvane Contest : RunningView",
                          "Mr.Zentavo Competition Mr.Quorvane Contest : SettingPanelSports1"}));
  EXPECT_EQ(h_.audio().music(), "5.Sports competition1_music.mp3");
  // The overlay takes no touches until GO, so its buttons cannot be used during the card or the
  // countdown.
  EXPECT_FALSE(race_->getLevelExit()->isTouchEnabled());
  EXPECT_FLOAT_EQ(race_->getRunButton()->getScale(), 0);
  EXPECT_FLOAT_EQ(race_->getScaleX(), 0.8f);
  EXPECT_FLOAT_EQ(race_->getScrollLayer()->getPositionX(), -127);
  h_.runFor(1.0);
  for (int k = 0; k < 3; ++k) {
    ASSERT_NE(race_->getRunner(k)->getCurrent(0), nullptr);
    EXPECT_EQ(race_->getRunner(k)->getCurrent(0)->name(), "Start_Up") << k;
  }
  // The card counts down by itself: 7.41 s of voice, then 2.5 s and the 0.5 s close.
  h_.runUntil(10.3);
  EXPECT_NE(race_->getChildByTag(TapRace::kCardTag), nullptr);
  EXPECT_EQ(effectPlays("321 go.mp3"), 0);
  // The card goes at about 7.41 + 2.5 + 0.5 = 10.41 s and the count's sound follows half a second
  // later, at about 10.91 s. The checks at 10.3 s and 11.1 s lie on either side of both.
  h_.runUntil(11.1);
  EXPECT_EQ(race_->getChildByTag(TapRace::kCardTag), nullptr);
  EXPECT_EQ(effectPlays("321 go.mp3"), 1);
}

TEST_F(Running, TheCountdownRefusesTapsAndGoUnlocksTheOverlayAndStartsTheRace) {
  skipCard();
  double shown = countdownFrom_;
  h_.runFor(0.3);
  EXPECT_GT(race_->getDimmer()->getOpacity(), 0);
  // The run button is not there yet, and the dimmer refuses every touch anyway.
  tapNode(race_->getRunButton());
  tapNode(race_->getLevelExit()->getNextButton());
  EXPECT_EQ(taps(), 0);
  EXPECT_EQ(VarSport1View, 1);
  h_.runUntil(shown + 0.55);
  EXPECT_EQ(effectPlays("321 go.mp3"), 1);
  // The pictures come one second apart, starting 0.5 s into the countdown, and each is looked at
  // 0.3 s into its own second. The last, k = 3, is checked at 0.5 + 3 + 0.3 = 3.8 s.
  for (int k = 0; k < 4; ++k) {
    h_.runUntil(shown + 0.5 + k + 0.3);
    EXPECT_FLOAT_EQ(race_->getCountPicture(k)->getScale(), 1.0f) << k;
  }
  // GO falls 4.5 s into the countdown. The checks at 4.45 s and 4.6 s show that the overlay is
  // unlocked and the race started between them.
  h_.runUntil(shown + 4.45);
  EXPECT_EQ(race_->getState(), TapRace::kWaiting);
  EXPECT_FALSE(race_->getLevelExit()->isTouchEnabled());
  h_.runUntil(shown + 4.6);
  EXPECT_TRUE(race_->getLevelExit()->isTouchEnabled());
  EXPECT_EQ(race_->getState(), TapRace::kRacing);
  EXPECT_EQ(effectPlays("cycle cheer.mp3"), 1);
  EXPECT_EQ(effectPlays("Tap the button as fast as you can to reach the finish line first.mp3"), 1);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(race_->getRunner(k)->getCurrent(0)->name(), "Start_To_Run");
    EXPECT_FLOAT_EQ(race_->getRunner(k)->getTimeScale(), 0.8f);
  }
  // Taps after GO and before the run button has grown hit nothing.
  h_.runUntil(shown + 4.9);
  EXPECT_EQ(race_->getDimmer()->getOpacity(), 0);
  tapNode(race_->getRunButton());
  EXPECT_EQ(taps(), 0);
  // The first tick comes about 1.3 s after GO, and the indicator appears by the same check. The
  // run button has its full size by 1.55 s, which is why startRacing() waits 1.6 s before a test
  // taps it.
  h_.runUntil(shown + 4.5 + 1.25);
  EXPECT_EQ(race_->getTick(), 0);
  EXPECT_FALSE(race_->getIndicator()->isVisible());
  h_.runUntil(shown + 4.5 + 1.35);
  EXPECT_EQ(race_->getTick(), 1);
  EXPECT_TRUE(race_->getIndicator()->isVisible());
  h_.runUntil(shown + 4.5 + 1.55);
  EXPECT_FLOAT_EQ(race_->getRunButton()->getScale(), 1.0f);
}

TEST_F(Running, TapsSpeedThePlayerUpAndASecondWithoutOneSlowsHimDown) {
  startRacing();
  int player = race_->getModel().player();
  ASSERT_EQ(player, 2);  // contestant 1 runs in the front lane
  tapRun(5);
  EXPECT_EQ(taps(), 5);
  // Five taps at 30 each take the starting 100 to 250. The sixth in a row earns 60, which gives
  // the 310 below.
  EXPECT_FLOAT_EQ(race_->getModel().speed(player), 250);
  tapRun(1, 0.95);
  EXPECT_FLOAT_EQ(race_->getModel().speed(player), 310);
  h_.runFor(0.1);  // one second after the last tap
  EXPECT_FLOAT_EQ(race_->getModel().speed(player), 280);
  h_.runFor(1.0);
  EXPECT_FLOAT_EQ(race_->getModel().speed(player), 250);
  // Ten seconds are more than the decay needs: 250 falls by 30 a second through 220, 190, 160, 130
  // and 100 to 70, and stays there because another step would leave 40, which is not above 50.
  h_.runFor(10.0);
  EXPECT_FLOAT_EQ(race_->getModel().speed(player), 70);
}

TEST_F(Running, TheRunnerMovesByItsSpeedEachTickAndTheCameraFollowsPastTheMiddle) {
  startRacing();
  int player = race_->getModel().player();
  engine::Node* runner = race_->getRacer(player);
  engine::Node* scroll = race_->getScrollLayer();
  // On a tick's frame the last step has ended (actions run before timers) and the next has not
  // begun, so positions there are exact.
  auto nextTick = [&] {
    int tick = race_->getTick();
    while (race_->getTick() == tick) h_.step();
  };
  // The first call only lines the test up with a tick's frame, so that the values read in the loop
  // belong to one whole step.
  nextTick();
  bool followed = false;
  while (!followed) {
    float x = runner->getPositionX();
    float speed = race_->getModel().speed(player);
    float scrollX = scroll->getPositionX();
    nextTick();
    EXPECT_NEAR(runner->getPositionX(), x + speed, 0.01f);
    // The camera is decided by where the runner stood when the step began. A step from 500 at
    // speed 100 ends at 600 with the scroll layer still; the next one, from 600, moves the layer
    // by -100. The loop ends after the first step that the camera follows.
    followed = x > 512;
    EXPECT_NEAR(scroll->getPositionX(), followed ? scrollX - speed : scrollX, 0.01f) << x;
  }
  // The heads ride the ends of the bars.
  for (int k = 0; k < 3; ++k) {
    float percent = race_->getModel().progress(race_->getRacer(k)->getPositionX());
    EXPECT_FLOAT_EQ(race_->getProgressBar(k)->getPercentage(), percent);
    // A head runs from x = 324 at 0 percent to 697 at 100, which is 3.73 for each percent.
    EXPECT_FLOAT_EQ(race_->getProgressHead(k)->getPositionX(), TapRaceModel::HeadX(percent));
  }
}

TEST_F(Running, WonByFastTapsTheWinnerCelebratesTheCardLeadsToSwimming) {
  startRacing();
  int player = race_->getModel().player();
  while (!race_->isFinished()) tapRun(1, 0.05);
  EXPECT_EQ(race_->getModel().winner(), player);
  EXPECT_EQ(race_->getRunner(player)->getCurrent(0)->name(), "Running_To_Win");
  // The camera stops at the clamp while the runners run off to the right.
  while (race_->getState() == TapRace::kRacing) h_.step();
  EXPECT_FLOAT_EQ(race_->getScrollLayer()->getPositionX(), -14870);
  for (int k = 0; k < 3; ++k) EXPECT_GT(race_->getRacer(k)->getPositionX(), 16200);
  // This is the head's place at 100 percent; it stays there although the runner has gone on past
  // the end of the bar's range.
  EXPECT_FLOAT_EQ(race_->getProgressHead(player)->getPositionX(), 697);
  EXPECT_FALSE(race_->getLevelExit()->isTouchEnabled());
  EXPECT_EQ(effectPlays("PARTICLE.mp3"), 0);
  h_.step();
  EXPECT_EQ(effectPlays("PARTICLE.mp3"), 1);  // the stars, with no delay
  double ended = h_.time();
  ASSERT_TRUE(runUntilEndCard(race_, 2.3));
  // The wait is measured from one frame after the race's end, and the tolerance of 0.05 s allows
  // for whole frames.
  EXPECT_NEAR(h_.time() - ended, 2.2, 0.05);
  EXPECT_EQ(race_->getCardText()->getString(),
            "After running competition, there's a swimming competition. Contestants need to "
            "perform their best and swim till the other end.");
  // The idle animation comes back after the race.
  h_.runFor(3.0);
  EXPECT_EQ(race_->getRunner(0)->getCurrent(0)->name(), "Start_Up");
  EXPECT_EQ(effectPlays("After running competition, there's a swimming competition.mp3"), 1);

  double tapped = h_.time();
  // The sound is compared with its count before the tap, so plays from earlier buttons do not
  // matter.
  int buttonSounds = effectPlays("Other button.mp3");
  tapNode(race_->getStartButton());
  EXPECT_EQ(effectPlays("Other button.mp3"), buttonSounds + 1);
  // Start does not change the round at once. The number is still 1 right after the tap and is 2 by
  // 0.55 s, when the fade is already the running scene.
  EXPECT_EQ(VarSport1View, 1);
  h_.runUntil(tapped + 0.55);
  EXPECT_EQ(VarSport1View, 2);
  auto* fade = dynamic_cast<RoundFadeTransition*>(director().getRunningScene());
  ASSERT_NE(fade, nullptr);
  EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
  h_.runFor(1.1);
  EXPECT_NE(screen<SwimmingRaceView>(), nullptr);
}

TEST_F(Running, APlayerWhoNeverTapsKeepsHisStartingSpeedAndTheRaceStillEnds) {
  startRacing();
  int player = race_->getModel().player();
  while (race_->getState() == TapRace::kRacing) {
    h_.step();
    // Checking on each frame shows that the one-second decay does not begin by itself: without a
    // first tap the speed stays at 100 and does not sink to 70.
    ASSERT_FLOAT_EQ(race_->getModel().speed(player), 100);
    ASSERT_LT(h_.time(), 120);
  }
  EXPECT_NE(race_->getModel().winner(), player);
  ASSERT_TRUE(runUntilEndCard(race_, 2.5));
}

TEST_F(Running, ATouchWhileACardWithoutAStartButtonShowsIsAMiss) {
  startRacing();
  // The introduction card carries the end card's tag; while it closes it has no Start button.
  engine::Node* closing = engine::Layer::create();
  race_->addChild(closing, 1, TapRace::kCardTag);
  tapNode(race_->getRunButton());
  h_.step();
  EXPECT_EQ(taps(), 0);
  EXPECT_EQ(race_->getModel().tapCount(), 0);
}

TEST_F(Running, ARunnerWhoseTrackRanEmptyIsGivenItsNextAnimation) {
  h_.runFor(1.0);
  // Clearing the tracks leaves the runner with no current animation, and one frame must be enough
  // for the race to give it a new one. Which one depends on the state: the idle before the race,
  // and the run with another animation queued behind it during the race.
  race_->getRunner(1)->clearTracks();
  ASSERT_EQ(race_->getRunner(1)->getCurrent(0), nullptr);
  h_.step();
  ASSERT_NE(race_->getRunner(1)->getCurrent(0), nullptr);
  EXPECT_EQ(race_->getRunner(1)->getCurrent(0)->name(), "Start_Up");
  // Only a little over a second has passed, so the card is still up and its Skip can be tapped.
  startRacing();
  race_->getRunner(1)->clearTracks();
  h_.step();
  ASSERT_NE(race_->getRunner(1)->getCurrent(0), nullptr);
  EXPECT_EQ(race_->getRunner(1)->getCurrent(0)->name(), "Running");
  EXPECT_TRUE(race_->getRunner(1)->getCurrent(0)->hasNext());
}

TEST_F(Running, TheLaneFollowsTheContestant) {
  struct Case {
    int whichCharacter, player;
  };
  for (Case c : std::vector<Case>{{1, 2}, {2, 1}, {3, 0}}) {
    // The contestant has to be set before the scene opens, because the lane is already settled
    // when open() returns. Each pass uses its own pointer, since opening a race replaces the scene
    // that race_ points into.
    WhichCharacter = c.whichCharacter;
    auto* race = open<RunningView>(&RunningView::createScene);
    EXPECT_EQ(race->getModel().player(), c.player);
    EXPECT_EQ(race->getIndicator()->getParent(), race->getRacer(c.player));
  }
}

TEST_F(Running, TheNextButtonSkipsFromRunningToSwimming) {
  startRacing();
  double tapped = h_.time();
  tapNode(race_->getLevelExit()->getNextButton());
  EXPECT_EQ(VarSport1View, 2);
  int tick = race_->getTick();
  h_.runUntil(tapped + 0.45);
  // The tick count must hold still while the old scene waits to be replaced, or the race would run
  // on behind the change of rounds.
  EXPECT_EQ(race_->getTick(), tick);  // the race's timers stopped
  h_.runUntil(tapped + 1.6);
  auto* swimming = screen<SwimmingRaceView>();
  ASSERT_NE(swimming, nullptr);
  // Arriving at the swimming race must leave the number at 2; a second increase would skip a
  // round.
  EXPECT_EQ(VarSport1View, 2);
}

}  // namespace
