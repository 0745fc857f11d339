/*
 * Runs the cycling race from its own countdown to the score board, and tries the game-over card
 * apart from any race. Nothing has to be skipped here, so the first test checks the opening
 * against fixed times of the clock. The second drives a whole race twice, with and without taps,
 * and measures what follows from the moment the last cyclist is out. The third opens a fresh race
 * for each button, because a tapped button leaves the screen.
 */
#include "game/sports/cycling_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/google_analytics.h"
#include "game/foundation/round_fade_transition.h"
#include "game/shell/setting_panel_sports.h"
#include "game/stage/judge_score_view.h"
#include "platform/engine/label.h"
#include "platform/engine/layer.h"
#include "platform/engine/log.h"
#include "platform/skeleton/skeleton_animation.h"
#include "tests/game/sports_fixture.h"

namespace {

class Cycling : public SportsTest {
 protected:
  // The race is left unopened, so that a test can first set the globals that opening should clear.
  void SetUp() override {
    GoogleAnalytics::setScreenHook([this](const std::string& name) { screens_.push_back(name); });
  }

  void openRace() { race_ = open<CyclingView>(&CyclingView::createScene); }

  // Steps until every cyclist has passed the exit line and the end has been marked.
  void runUntilOut(bool tapping) {
    // Either sign of the end stops the loop: the state leaving kRacing or touch going off.
    while (race_->getState() == TapRace::kRacing && race_->isTouchEnabled()) {
      if (tapping) tapNode(race_->getRunButton());
      // One tap in 0.05 s makes about 20 a second, the fast tapping that has to win.
      h_.runFor(0.05);
      ASSERT_LT(h_.time(), 150);
    }
  }

  // Looks at the type of each child, so two boards with the same tag would count as two.
  int boards() const {
    int count = 0;
    for (engine::Node* child : race_->getChildren()) {
      count += dynamic_cast<JudgeScoreView*>(child) != nullptr;
    }
    return count;
  }

  CyclingView* race_ = nullptr;
  std::vector<std::string> screens_;
};

TEST_F(Cycling, StartsByItselfWithIsWinClearedAndNoNextEvent) {
  isWin = true;  // left over from an event left early
  openRace();
  EXPECT_FALSE(isWin);
  EXPECT_EQ(VarSport2View, 2);
  EXPECT_EQ(race_->getChildByTag(TapRace::kCardTag), nullptr);
  EXPECT_EQ(screens_[0], "Mr.Zentavo Competition Mr.Quorvane Contest : CyclingView");
  auto* exit = dynamic_cast<SettingPanelSports2*>(race_->getLevelExit());
  ASSERT_NE(exit, nullptr);
  // The button still exists; its place far outside the picture is what keeps it from the player.
  EXPECT_GT(exit->getNextButton()->getPositionX(), 10000) << "cycling is the round's last event";
  h_.runUntil(0.95);
  EXPECT_EQ(effectPlays("321 go.mp3"), 0);
  // The countdown comes 1 s in; GO goes 4.5 s later and the start a second after that.
  h_.runUntil(1.6);
  EXPECT_EQ(effectPlays("321 go.mp3"), 1);
  // 6.45 s, just short of the start at 1 + 4.5 + 1 = 6.5 s. The overlay is already unlocked, since
  // GO went a second earlier.
  h_.runUntil(1.0 + 4.5 + 0.95);
  EXPECT_EQ(race_->getState(), TapRace::kWaiting);
  EXPECT_TRUE(race_->getLevelExit()->isTouchEnabled());
  h_.runUntil(1.0 + 4.5 + 1.05);
  EXPECT_EQ(race_->getState(), TapRace::kRacing);
  EXPECT_TRUE(race_->getIndicator()->isVisible());
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(race_->getCyclist(k)->getCurrent(0)->name(), "Idle_To_Cycle");
    EXPECT_FLOAT_EQ(race_->getCyclist(k)->getTimeScale(), 0.5f);
    EXPECT_GT(race_->getCyclist(k)->getScaleX(), 0) << "cyclists are not mirrored";
  }
  EXPECT_EQ(effectPlays("cycle cheer.mp3"), 1);
  h_.runUntil(1.0 + 4.5 + 1.0 + 0.45);
  EXPECT_EQ(race_->getTick(), 0);
  h_.runUntil(1.0 + 4.5 + 1.0 + 0.55);
  EXPECT_EQ(race_->getTick(), 1);
}

// isWin follows the winner exactly: fast taps win the race, none lose it. Either way the race ends
// once and the cycling board comes 2.9 s after the last cyclist is out.
TEST_F(Cycling, IsWinExactlyWhenThePlayerWinsAndTheCyclingBoardFollowsOnce) {
  struct Case {
    bool tapping;
    bool playerWins;
  };
  for (Case c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.tapping ? "fast taps" : "no taps");
    // A capture for each race, so that the winner's log line must be counted once in both.
    engine::LogCapture log;
    openRace();
    // Effect plays add up over the two races, so the checks below compare with this number and not
    // with 0.
    const int stars = effectPlays("PARTICLE.mp3");
    ASSERT_TRUE(runUntilRacing(race_, 8.0));
    // Finished means that a winner is known. Others may still be riding, which is why runUntilOut
    // goes on afterwards with the same tapping.
    while (!race_->isFinished()) {
      if (c.tapping) tapNode(race_->getRunButton());
      h_.runFor(0.05);
      ASSERT_LT(h_.time(), 150);
    }
    int winner = race_->getModel().winner();
    EXPECT_EQ(winner == race_->getModel().player(), c.playerWins);
    EXPECT_EQ(isWin, c.playerWins);
    EXPECT_EQ(race_->getCyclist(winner)->getCurrent(0)->name(), "Cycling_Winning");
    runUntilOut(c.tapping);
    // Cyclists who come in later must leave the flag as the winner set it.
    EXPECT_EQ(isWin, c.playerWins);
    double out = h_.time();
    h_.runUntil(out + 0.25);
    EXPECT_EQ(race_->getState(), TapRace::kWaiting);
    EXPECT_FALSE(race_->getLevelExit()->isTouchEnabled());
    EXPECT_TRUE(h_.audio().playingEffects().empty()) << "the cheer ends with the race";
    EXPECT_EQ(effectPlays("PARTICLE.mp3"), stars);
    // The star effect is due 0.5 s after the last cyclist is out: not yet played at 0.25 s, played
    // once at 0.55 s.
    h_.runUntil(out + 0.2 + 0.35);
    EXPECT_EQ(effectPlays("PARTICLE.mp3"), stars + 1);
    h_.runUntil(out + 2.85);
    EXPECT_EQ(boards(), 0);
    // The round's sub-level keeps its 2 until the board comes, and is 0 once the board is there.
    EXPECT_EQ(WhichSubLevel[2], 2);
    h_.runUntil(out + 2.95);
    ASSERT_EQ(boards(), 1);
    EXPECT_EQ(WhichScoreBoard, 5);
    EXPECT_EQ(WhichSubLevel[2], 0);
    engine::Node* board = race_->getChildByTag(CyclingView::kBoardTag);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getLocalZOrder(), 1000000);
    EXPECT_EQ(race_->getStartButton(), nullptr) << "no next-event card";
    h_.runFor(5.0);
    EXPECT_EQ(boards(), 1);
    EXPECT_EQ(log.count("wins; the player drives"), 1);
  }
}

TEST_F(Cycling, ItsOwnGameOverCardShowsItsPicturesAndRoutesEachButton) {
  struct Case {
    const char* button;
    // A pointer to member, since race_ is a new object in each pass and the button can be fetched
    // only from that one.
    engine::Sprite* (CyclingView::*get)() const;
    const char* leadsTo;
  };
  const Case cases[] = {
      {"Setting_Reply.png", &CyclingView::getReplayButton, "CyclingView"},
      {"Level.png", &CyclingView::getLevelMapButton, "Level_Screen"},
      {"Setting_Next.png", &CyclingView::getNextButton, "Level_Screen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    openRace();
    race_->GameOverPopup();
    engine::Layer* card = race_->getGameOverCard();
    ASSERT_NE(card, nullptr);
    // A second call must keep the card that is already up and not build another.
    race_->GameOverPopup();
    EXPECT_EQ(race_->getGameOverCard(), card);
    std::vector<std::string> pictures;
    std::string text;
    for (engine::Node* child : card->getChildren()) {
      if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) {
        for (const char* file : {"Complete_PopupBg.png", "Common_gameover.jpg", "Setting_Reply.png",
                                 "Level.png", "Setting_Next.png"}) {
          // Pictures are gathered in child order, so the comparison below fails on a missing,
          // doubled or reordered one.
          if (shows(sprite, file)) pictures.emplace_back(file);
        }
      } else if (auto* label = dynamic_cast<engine::Label*>(child)) {
        text = label->getString();
      }
    }
    EXPECT_EQ(pictures,
              (std::vector<std::string>{"Complete_PopupBg.png", "Common_gameover.jpg",
                                        "Setting_Reply.png", "Level.png", "Setting_Next.png"}));
    EXPECT_EQ(text, "You Win ....");
    EXPECT_TRUE(shows((race_->*c.get)(), c.button));

    // A tap beside the buttons does nothing; a button leads on 0.5 s later through a 1 s fade.
    h_.tap({512, 700});
    h_.runFor(0.1);
    EXPECT_TRUE(race_->isTouchEnabled());
    double tapped = h_.time();
    tapNode((race_->*c.get)());
    h_.runUntil(tapped + 0.45);
    EXPECT_EQ(screen<CyclingView>(), race_);
    // Touch goes off with the tap itself, half a second before the transition starts.
    EXPECT_FALSE(race_->isTouchEnabled());
    h_.runUntil(tapped + 0.55);
    EXPECT_NE(dynamic_cast<RoundFadeTransition*>(director().getRunningScene()), nullptr);
    h_.runUntil(tapped + 1.45);
    // The 0.5 s wait and the 1 s fade end at 1.5 s. At 1.45 s showing() must not name the target
    // yet, CyclingView on a replay included; the last line allows 0.2 s more.
    EXPECT_NE(showing(), c.leadsTo);
    ASSERT_TRUE(h_.runUntilShowing(c.leadsTo, 0.2));
  }
}

}  // namespace
