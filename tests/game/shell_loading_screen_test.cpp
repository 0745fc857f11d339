#include "game/shell/loading_scene.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/foundation/google_analytics.h"
#include "game/foundation/round_fade_transition.h"
#include "game/foundation/scene_registry.h"
#include "game/shell/character_selection.h"
#include "game/shell/level_screen.h"
#include "platform/engine/log.h"
#include "platform/engine/progress_timer.h"
#include "tests/game/screen_fixture.h"

namespace {

class Loading : public ScreenTest {
 protected:
  void openLoading() {
    GoogleAnalytics::setScreenHook([this](const std::string& name) { screens_.push_back(name); });
    opened_ = h_.time();
    ReplaceScene(LoadingScene::createScene());
    h_.step();
  }
  void runTo(double sinceOpening) { h_.runUntil(opened_ + sinceOpening); }

  double opened_ = 0;
  std::vector<std::string> screens_;
};

// The state of the contest the screen reads, and where it leads ("LoadingScene": it stays).
struct Row {
  int firstRound, secondRound, farm;
  int sport1, sport2;
  bool reset;
  const char* next;
};

std::ostream& operator<<(std::ostream& out, const Row& row) {
  return out << "sub levels " << row.firstRound << ", " << row.secondRound << ", " << row.farm
             << ", sports " << row.sport1 << ", " << row.sport2 << (row.reset ? ", reset" : "")
             << " -> " << row.next;
}

class LoadingRedirect : public Loading, public ::testing::WithParamInterface<Row> {};

TEST_P(LoadingRedirect, OpensTheScreenOfTheContestsStateAfterThreePointTwoSeconds) {
  const Row& row = GetParam();
  // Every row leads to a screen the contest itself registers.
  WhichSubLevel[1] = row.firstRound;
  WhichSubLevel[2] = row.secondRound;
  WhichSubLevel[3] = row.farm;
  VarSport1View = row.sport1;
  VarSport2View = row.sport2;
  isReset = row.reset;
  openLoading();
  runTo(3.15);
  EXPECT_EQ(showing(), "LoadingScene");
  runTo(3.2 + 1.1);
  EXPECT_EQ(showing(), row.next);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LoadingRedirect,
    ::testing::Values(
        // Nothing under way: the map, or character selection before any contestant is chosen.
        Row{0, 0, 0, 0, 0, false, "Level_Screen"}, Row{0, 0, 0, 0, 0, true, "CharacterSelection"},
        // The first sports round: its start, then by its position.
        Row{1, 0, 0, 3, 0, false, "RunningView"}, Row{2, 0, 0, 1, 0, false, "RunningView"},
        Row{2, 0, 0, 2, 0, false, "SwimmingRaceView"}, Row{5, 0, 0, 3, 0, false, "Football"},
        // A position that leads nowhere keeps the screen, even with another round under way.
        Row{2, 0, 0, 0, 0, false, "LoadingScene"}, Row{2, 1, 1, 4, 0, false, "LoadingScene"},
        // The second sports round.
        Row{0, 1, 0, 0, 2, false, "HourseRaceView"}, Row{0, 2, 0, 0, 1, false, "HourseRaceView"},
        Row{0, 3, 0, 0, 2, false, "CyclingView"}, Row{0, 2, 0, 0, 3, false, "LoadingScene"},
        // The farming choice and the lesson after it.
        Row{0, 0, 1, 0, 0, false, "AppleView"}, Row{0, 0, 2, 0, 0, false, "CornView"},
        Row{0, 0, 3, 0, 0, true, "WheatView"}, Row{0, 0, 4, 0, 0, false, "TeacherInTheSchool"},
        Row{0, 0, 9, 0, 0, false, "TeacherInTheSchool"},
        // The first round comes before the others; a negative farm counts as none.
        Row{1, 1, 2, 0, 0, false, "RunningView"}, Row{0, 0, -1, 0, 0, false, "Level_Screen"}));

TEST_F(Loading, GoesThroughTheOneSecondRoundFade) {
  isReset = false;
  openLoading();
  runTo(3.25);
  auto* fade = dynamic_cast<RoundFadeTransition*>(director().getRunningScene());
  ASSERT_NE(fade, nullptr);
  EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
  runTo(4.3);
  EXPECT_NE(screen<Level_Screen>(), nullptr);
}

TEST_F(Loading, AScreenNobodyRegisteredKeepsTheLoadingScreenAndIsLogged) {
  // The contest registers the apple farm: take it away for this case.
  RegisterScene("AppleView", nullptr);
  WhichSubLevel[3] = 1;
  engine::LogCapture log;
  openLoading();
  runTo(4.5);
  EXPECT_EQ(showing(), "LoadingScene");
  EXPECT_TRUE(log.contains("no scene is registered as AppleView"));
}

TEST_F(Loading, ReportsItselfAndFillsItsBarFromTheLeftInTwoSeconds) {
  openLoading();
  EXPECT_EQ(screens_, std::vector<std::string>{"Plumorix : LoadingScene"});
  auto* loading = screen<LoadingScene>();
  ASSERT_NE(loading, nullptr);
  EXPECT_FLOAT_EQ(loading->getScaleX(), 0.8f) << "the narrow layout";
  engine::ProgressTimer* bar = loading->getProgress();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->getMidpoint(), engine::Vec2(0, 1));
  runTo(0.18);
  EXPECT_FLOAT_EQ(bar->getPercentage(), 0);
  runTo(1.2);
  EXPECT_NEAR(bar->getPercentage(), 50, 2);
  runTo(2.25);
  EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
  // Taps and the back key change nothing.
  h_.tap({512, 384});
  h_.back();
  runTo(3.1);
  EXPECT_EQ(screen<LoadingScene>(), loading);
}

}  // namespace
