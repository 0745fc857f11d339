/*
 * Checks what sets the swimming race apart: no introduction card, a dive before the first stroke,
 * and an end that depends on the player alone. The fixture opens the scene and startRacing() waits
 * for GO, keeping that time in started_ for the checks of the dive. From there the tests either
 * tap the player to the end, leave the rivals to swim ahead, or stop the race with the level
 * question.
 */
#include "game/sports/swimming_race_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/google_analytics.h"
#include "game/foundation/round_fade_transition.h"
#include "game/foundation/yes_no_popup.h"
#include "game/shell/setting_panel_sports.h"
#include "game/sports/football.h"
#include "platform/engine/label.h"
#include "platform/engine/layer.h"
#include "platform/engine/log.h"
#include "tests/game/sports_fixture.h"

namespace {

class Swimming : public SportsTest {
 protected:
  void SetUp() override {
    GoogleAnalytics::setScreenHook([this](const std::string& name) { screens_.push_back(name); });
    race_ = open<SwimmingRaceView>(&SwimmingRaceView::createScene);
  }

  // Racing from the start; `after` seconds later (1.3: the run button has grown).
  void startRacing(double after = 1.3) {
    // With no card to skip, six seconds need to cover only the one-second wait and the countdown.
    ASSERT_TRUE(runUntilRacing(race_, 6.0));
    started_ = h_.time();
    h_.runFor(after);
  }

  void tapRun() {
    tapNode(race_->getRunButton());
    h_.runFor(0.05);
  }

  SwimmingRaceView* race_ = nullptr;
  double started_ = 0;
  std::vector<std::string> screens_;
};

TEST_F(Swimming, OpensWithoutACardAndCountsDownASecondLater) {
  EXPECT_EQ(VarSport1View, 2);
  EXPECT_EQ(race_->getChildByTag(TapRace::kCardTag), nullptr);
  EXPECT_EQ(screens_, (std::vector<std::string>{
                          "Mr.Zentavo Competition Mr.Quorvane Contest : SwimmingRaceView",
                          "Mr.Zentavo Competition Mr.Quorvane Contest : SettingPanelSports1"}));
  EXPECT_EQ(race_->getModel().player(), 0);  // contestant 1 swims in lane 0
  EXPECT_EQ(race_->getIndicator()->getParent(), race_->getSwimmer(0));
  EXPECT_EQ(race_->getIndicator()->getTag(), SwimmingRaceView::kIndicatorTag);
  // The dimmer is still clear at 0.95 s and shows by 1.1 s, so the countdown begins after one
  // second; its sound follows about half a second later.
  h_.runUntil(0.95);
  EXPECT_EQ(race_->getDimmer()->getOpacity(), 0);
  h_.runUntil(1.1);
  EXPECT_GT(race_->getDimmer()->getOpacity(), 0);
  h_.runUntil(1.6);
  EXPECT_EQ(effectPlays("321 go.mp3"), 1);
}

TEST_F(Swimming, TheDiveTheSplashAndTheCheer) {
  // A wait of zero is needed here, because the default of 1.3 s would run past the whole dive.
  startRacing(0);
  h_.runUntil(started_ + 0.1);
  for (int k = 0; k < 3; ++k) {
    EXPECT_TRUE(race_->getPose(k)->isVisible());
    EXPECT_FALSE(race_->getSwimmer(k)->isVisible());
  }
  // The first number in the picture's name is one above the lane's index, so lane 1 uses the
  // pictures starting with 2. The second number goes from 1 to 3 as the dive goes on.
  EXPECT_TRUE(shows(race_->getPose(1), "CharacterPose_2_1.png"));
  h_.runUntil(started_ + 0.3);
  EXPECT_TRUE(shows(race_->getPose(1), "CharacterPose_2_2.png"));
  h_.runUntil(started_ + 0.8);
  EXPECT_TRUE(shows(race_->getPose(1), "CharacterPose_2_3.png"));
  // The run button grows from 1.0 s, while the swimmers are still on the bank.
  h_.runUntil(started_ + 1.15);
  EXPECT_GT(race_->getRunButton()->getScale(), 0);
  EXPECT_FALSE(race_->getSwimmer(0)->isVisible());
  EXPECT_EQ(effectPlays("jump in water.mp3"), 1);
  EXPECT_EQ(effectPlays("swimming.mp3"), 0);
  // Between 1.15 s and 1.25 s the poses give way to the swimmers, the first tick is counted and
  // the swimming sound starts. The button was growing before that, so its growth does not wait for
  // the swimmers.
  h_.runUntil(started_ + 1.25);
  for (int k = 0; k < 3; ++k) {
    EXPECT_FALSE(race_->getPose(k)->isVisible());
    EXPECT_TRUE(race_->getSwimmer(k)->isVisible());
  }
  EXPECT_TRUE(race_->getIndicator()->isVisible());
  EXPECT_EQ(race_->getTick(), 1);
  EXPECT_EQ(effectPlays("swimming.mp3"), 1);
  EXPECT_EQ(effectPlays("swimming cheer.mp3"), 0);
  // The cheer is due 3.42 s after the 1.1 s mark, at 4.52 s, and is looked for 0.05 s later.
  h_.runUntil(started_ + 1.1 + 3.42 + 0.05);
  EXPECT_EQ(effectPlays("swimming cheer.mp3"), 1);
  EXPECT_EQ(effectPlays("Tap the button as fast as you can to reach the finish line first.mp3"), 1);
}

TEST_F(Swimming, TheRaceEndsAsSoonAsThePlayerArrivesAndItsCardOpensTheFootballRound) {
  startRacing();
  while (!race_->isFinished()) tapRun();
  EXPECT_EQ(race_->getModel().winner(), 0);
  // The ones behind are still swimming when the player's swimmer is out.
  while (race_->getState() == TapRace::kRacing) {
    // The camera stops at the clamp while the race runs.
    ASSERT_GE(race_->getScrollLayer()->getPositionX(), -14336);
    h_.step();
  }
  EXPECT_GT(race_->getSwimmer(0)->getPositionX(), 14800);
  EXPECT_LT(race_->getSwimmer(1)->getPositionX(), 14800);
  EXPECT_FALSE(race_->getIndicator()->isVisible());
  ASSERT_TRUE(runUntilEndCard(race_, 2.3));
  EXPECT_EQ(race_->getCardText()->getString(),
            "First round of sports competition ends with Football. In this sports, Contestants "
            "need to goal as much as he can. There will be a goal keeper to stop your penalty "
            "shootout.");
  h_.runFor(0.2);

  // Its Start opens the football round through a round fade.
  double tapped = h_.time();
  tapNode(race_->getStartButton());
  h_.runUntil(tapped + 0.55);
  EXPECT_EQ(VarSport1View, 3);
  ASSERT_NE(dynamic_cast<RoundFadeTransition*>(director().getRunningScene()), nullptr);
  h_.runFor(1.1);
  EXPECT_NE(screen<Football>(), nullptr);
}

TEST_F(Swimming, ARivalShortOfItsEndPointIsPulledOntoItAndStays) {
  startRacing();
  // The rivals draw their pace; the player does not tap and stays behind.
  while (race_->getSwimmer(2)->getPositionX() < race_->getEndPoint(2).x - 300) h_.step();
  h_.runFor(1.1);
  // The positions are compared exactly: the swimmer has to land on the point itself, where steps
  // of its own speed could fall short or go past. Two seconds later it must not have moved.
  EXPECT_EQ(race_->getSwimmer(2)->getPosition(), race_->getEndPoint(2));
  h_.runFor(2.0);
  EXPECT_EQ(race_->getSwimmer(2)->getPosition(), race_->getEndPoint(2));
  EXPECT_EQ(race_->getState(), TapRace::kRacing);  // a rival's arrival does not end it
}

TEST_F(Swimming, TheIndicatorGoesWhileTheLevelQuestionShowsAndComesBackAfterNo) {
  startRacing();
  ASSERT_TRUE(race_->getIndicator()->isVisible());
  tapNode(race_->getLevelExit()->getLevelButton());
  YesNoPopup* popup = YesNoPopup::of(race_->getLevelExit());
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(race_->getIndicator()->isVisible());
  // The tick is remembered while the question is open and serves twice: it must be the same after
  // a second of waiting, and higher once the race has gone on after No.
  int tick = race_->getTick();
  h_.runFor(1.0);
  EXPECT_EQ(race_->getTick(), tick);  // the race stands still
  tapNode(popup->getNo());
  // By 0.6 s the popup has closed and the indicator is back. Ticks are checked only after another
  // 0.6 s, which gives the race time to make its next step.
  h_.runFor(0.6);
  EXPECT_FALSE(YesNoPopup::isOpen(race_->getLevelExit()));
  EXPECT_TRUE(race_->getIndicator()->isVisible());
  h_.runFor(0.6);
  EXPECT_GT(race_->getTick(), tick);
}

}  // namespace
