/*
 * Plays the horse race through the test harness, from its introduction card to the fade into
 * cycling. The fixture opens the scene, and startRacing() skips the card, waits for GO and notes
 * the moment, so later checks are timed from the start of the race and not from the scene's
 * opening. Taps go to the real buttons, and results are read from the race's model, its nodes and
 * the harness's record of sounds.
 */
#include "game/sports/hourse_race_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/google_analytics.h"
#include "game/foundation/round_fade_transition.h"
#include "game/shell/introduction_screen.h"
#include "game/shell/setting_panel_sports.h"
#include "game/sports/cycling_view.h"
#include "platform/engine/label.h"
#include "platform/skeleton/skeleton_animation.h"
#include "tests/game/sports_fixture.h"

namespace {

class HorseRace : public SportsTest {
 protected:
  void SetUp() override {
    // The hook has to be in place before the scene opens, because the screen names are reported
    // during opening and the first test reads them straight afterwards.
    GoogleAnalytics::setScreenHook([this](const std::string& name) { screens_.push_back(name); });
    race_ = open<HourseRaceView>(&HourseRaceView::createScene);
  }

  // Skip on card 11; the countdown then runs and the race starts at GO.
  void startRacing() {
    auto* card = dynamic_cast<IntroductionScreen*>(race_->getChildByTag(TapRace::kCardTag));
    ASSERT_NE(card, nullptr);
    tapNode(card->getSkip());
    // The seven seconds have to cover both the closing of the card and the countdown.
    ASSERT_TRUE(runUntilRacing(race_, 7.0));
    startedAt_ = h_.time();
  }

  HourseRaceView* race_ = nullptr;
  double startedAt_ = 0;
  std::vector<std::string> screens_;
};

TEST_F(HorseRace, OpensTheSecondRoundOnCardElevenWithTheRidersIdling) {
  EXPECT_EQ(VarSport2View, 1);
  EXPECT_EQ(WhichIntroduction, 11);
  EXPECT_EQ(WhichSubLevel[2], 2);
  EXPECT_EQ(race_->getChildByTag(TapRace::kCardTag)->getLocalZOrder(), 1000000);
  EXPECT_NE(dynamic_cast<SettingPanelSports2*>(race_->getLevelExit()), nullptr);
  EXPECT_EQ(screens_[1], "Mr.Zentavo Competition Mr.Quorvane Contest : HourseRaceView");
  EXPECT_EQ(h_.audio().music(), "5.Sports competition1_music.mp3");
  h_.runFor(3.0);
  for (int k = 0; k < 3; ++k) {
    const std::string name = race_->getRider(k)->getCurrent(0)->name();
    // Either idle name passes, so the check does not depend on which of the two a rider is playing
    // after three seconds.
    EXPECT_TRUE(name == "Idle_EB" || name == "Idle") << k << " " << name;
    EXPECT_LT(race_->getRider(k)->getScaleX(), 0) << "riders face the way they ride";
  }
  // Contestant 1 rides in the front lane.
  EXPECT_EQ(race_->getModel().player(), 2);
  // The indicator is a child of the player's rider and so moves along with it.
  EXPECT_EQ(race_->getIndicator()->getParent(), race_->getRider(2));
}

TEST_F(HorseRace, TheFirstStepWaitsForTheWholeRearingStartHoweverFastThePlayerTaps) {
  startRacing();
  const float rearing = 1.6f;  // "Random_2" of the middle rider
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(race_->getRider(k)->getCurrent(0)->name(), "Random_2");
    EXPECT_FLOAT_EQ(race_->getRider(k)->getTimeScale(), 1.0f);
  }
  EXPECT_EQ(effectPlays("Hourse_Racing_Random_2.mp3"), 1);
  EXPECT_EQ(effectPlays("horse running cheer.mp3"), 1);
  EXPECT_EQ(effectPlays("Tap the button as fast as you can to reach the finish line first.mp3"), 1);
  std::vector<float> xs;
  for (int k = 0; k < 3; ++k) xs.push_back(race_->getRacer(k)->getPositionX());
  // The run button has grown 0.7 s in; taps count but nobody moves before the first step.
  h_.runUntil(startedAt_ + 0.75);
  EXPECT_TRUE(race_->getIndicator()->isVisible());
  // From 0.75 s, taps 0.1 s apart bring the clock to about 1.55 s, just short of the 1.6 s at
  // which the first step is due.
  while (h_.time() < startedAt_ + rearing - 0.05) {
    tapNode(race_->getRunButton());
    h_.runFor(0.1);
  }
  // Taps change only the speed in the model. A racer's position changes with the ticks, so the
  // speed is already up while the tick count and every x are as they were at GO.
  EXPECT_GT(race_->getModel().speed(2), 100);
  EXPECT_EQ(race_->getTick(), 0);
  EXPECT_EQ(effectPlays("horse running.mp3"), 0);
  for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(race_->getRacer(k)->getPositionX(), xs[k]);
  h_.runUntil(startedAt_ + rearing + 0.03);
  EXPECT_EQ(race_->getTick(), 1);
  EXPECT_EQ(effectPlays("horse running.mp3"), 1);
  h_.runFor(0.5);
  EXPECT_EQ(race_->getTick(), 2);
  EXPECT_FLOAT_EQ(race_->getRider(0)->getTimeScale(), 0.8f);
  EXPECT_GT(race_->getRacer(2)->getPositionX(), xs[2]);
}

TEST_F(HorseRace, WonByFastTapsTheCardLeadsToCycling) {
  startRacing();
  int player = race_->getModel().player();
  while (!race_->isFinished()) {
    tapNode(race_->getRunButton());
    h_.runFor(0.05);
    // The limit ends the test with a failure if the race does not finish, where the loop would
    // otherwise go on for good.
    ASSERT_LT(h_.time(), startedAt_ + 90);
  }
  EXPECT_EQ(race_->getModel().winner(), player);
  EXPECT_EQ(race_->getRider(player)->getCurrent(0)->name(), "runnig_To_Winning");
  ASSERT_TRUE(runUntilEndCard(race_, 60));
  EXPECT_EQ(race_->getCardText()->getString(),
            "Now it's time for Cycling Race. Every contestant wants to reach the finish line. "
            "Let's see who can make it happen.");
  h_.runFor(0.2);
  EXPECT_EQ(effectPlays("Now it's time for Cycling Race.mp3"), 1);
  double tapped = h_.time();
  tapNode(race_->getStartButton());
  // By 0.55 s the running scene is the transition itself. Its fade lasts one second, so another
  // 1.1 s brings the cycling screen.
  h_.runUntil(tapped + 0.55);
  EXPECT_EQ(VarSport2View, 2);
  auto* fade = dynamic_cast<RoundFadeTransition*>(director().getRunningScene());
  ASSERT_NE(fade, nullptr);
  EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
  h_.runFor(1.1);
  EXPECT_NE(screen<CyclingView>(), nullptr);
}

TEST_F(HorseRace, TheNextButtonSkipsToCycling) {
  startRacing();
  h_.runFor(1.0);
  tapNode(race_->getLevelExit()->getNextButton());
  // The round number changes with the tap itself, before any time has passed; the 1.6 s that
  // follow leave room for the change of scene.
  EXPECT_EQ(VarSport2View, 2);
  h_.runFor(1.6);
  EXPECT_NE(screen<CyclingView>(), nullptr);
}

}  // namespace
