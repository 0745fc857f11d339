// Every screen's button sound and entry sound, which no handler plays: the handlers use the shared
// sound cues instead.

#include <gtest/gtest.h>

#include <string>

#include "game/activities/apple_view.h"
#include "game/activities/corn_view.h"
#include "game/activities/teacher_in_the_school.h"
#include "game/activities/wheat_view.h"
#include "game/shell/activity_selection.h"
#include "game/shell/character_selection.h"
#include "game/shell/exit_popup.h"
#include "game/shell/introduction_screen.h"
#include "game/shell/level_screen.h"
#include "game/shell/loading_scene.h"
#include "game/shell/main_screen.h"
#include "game/shell/setting_panel.h"
#include "game/shell/setting_panel_sports.h"
#include "game/shell/spin_the_wheel.h"
#include "game/shell/write_a_review.h"
#include "game/sports/clean_the_garden_view.h"
#include "game/sports/cycling_view.h"
#include "game/sports/football.h"
#include "game/sports/hourse_race_view.h"
#include "game/sports/running_view.h"
#include "game/sports/swimming_race_view.h"
#include "game/stage/annoucement_view.h"
#include "game/stage/catwalk.h"
#include "game/stage/cooking_competition.h"
#include "game/stage/judge_score_view.h"
#include "game/stage/mr_zentavo_life_story.h"
#include "game/stage/proposeview.h"
#include "game/stage/sports_anchor.h"
#include "game/stage/winner_announcement.h"
#include "tests/game/screen_fixture.h"

namespace {

// One row of the table: a screen's factory, the name it must show once it runs, and the sound its
// tap must give. The name also becomes the suffix of the test's name.
struct ScreenSound {
  const char* screen;
  engine::Scene* (*createScene)();
  /// What Tap_Sound plays; empty for a screen without a button sound.
  std::string tap;
};

// The two spellings are different files to this test, which compares names exactly, so each row
// must carry the spelling its screen plays.
constexpr const char* kJoined = "otherbutton.mp3";
constexpr const char* kSpaced = "Other button.mp3";

// GoogleTest needs the names in the first column to be unique and made of letters, digits and
// underscores only. A row whose sound is empty still runs the test, which then expects silence.
const ScreenSound kScreens[] = {
    {"MainScreen", &MainScreen::createScene, ""},
    {"Level_Screen", &Level_Screen::createScene, ""},
    {"CharacterSelection", &CharacterSelection::createScene, kSpaced},
    {"IntroductionScreen", &IntroductionScreen::createScene, kJoined},
    {"ExitPopup", &ExitPopup::createScene, kJoined},
    {"SettingPanel", &SettingPanel::createScene, kJoined},
    {"SettingPanelSports1", &SettingPanelSports1::createScene, kJoined},
    {"SettingPanelSports2", &SettingPanelSports2::createScene, kJoined},
    {"ActivitySelection", &ActivitySelection::createScene, kJoined},
    {"SpinTheWheel", &SpinTheWheel::createScene, kSpaced},
    {"LoadingScene", &LoadingScene::createScene, kSpaced},
    {"WriteAReview", &WriteAReview::createScene, kSpaced},
    {"AnnoucementView", &AnnoucementView::createScene, kJoined},
    {"Catwalk", &Catwalk::createScene, kJoined},
    {"JudgeScoreView", &JudgeScoreView::createScene, kJoined},
    {"Sports1Anchor", &Sports1Anchor::createScene, kJoined},
    {"Sports2Anchor", &Sports2Anchor::createScene, kJoined},
    {"WinnerAnnouncement", &WinnerAnnouncement::createScene, kJoined},
    {"CookingCompetition", &CookingCompetition::createScene, kJoined},
    {"Proposeview", &Proposeview::createScene, kJoined},
    {"MrZentavoLifeStory", &MrZentavoLifeStory::createScene, kJoined},
    {"RunningView", &RunningView::createScene, kSpaced},
    {"SwimmingRaceView", &SwimmingRaceView::createScene, kSpaced},
    {"HourseRaceView", &HourseRaceView::createScene, kSpaced},
    {"CyclingView", &CyclingView::createScene, kSpaced},
    {"CleanTheGardenView", &CleanTheGardenView::createScene, kJoined},
    {"Football", &Football::createScene, kSpaced},
    {"AppleView", &AppleView::createScene, kSpaced},
    {"CornView", &CornView::createScene, kSpaced},
    {"WheatView", &WheatView::createScene, kSpaced},
    {"TeacherInTheSchool", &TeacherInTheSchool::createScene, kJoined},
};

// ScreenTest already brings GoogleTest's Test base, so the parameter comes through
// WithParamInterface; TestWithParam would add a second Test base.
class ScreenSounds : public ScreenTest, public ::testing::WithParamInterface<ScreenSound> {};

TEST_P(ScreenSounds, TapSoundPlaysTheScreensButtonSoundOnceAndEntrySoundNothing) {
  const ScreenSound& c = GetParam();
  ReplaceScene(c.createScene());
  // The first frame is played before the screen is looked up and before any events are counted.
  h_.step();
  ScreenLayer* layer = screen<ScreenLayer>();
  ASSERT_NE(layer, nullptr);
  ASSERT_EQ(showing(), c.screen);

  const auto& events = h_.audio().events();
  // Counted after the opening frame, so that sounds the screen starts while opening are not taken
  // for the tap's. The reference above is read again after each call to see what was added.
  size_t before = events.size();
  layer->Tap_Sound();
  if (c.tap.empty()) {
    EXPECT_EQ(events.size(), before);
  } else {
    // Exactly one new event, so a second sound or an extra stop fails too. Being an ASSERT, it
    // also keeps back() from being read on an empty list.
    ASSERT_EQ(events.size(), before + 1);
    EXPECT_EQ(events.back().kind, "play");
    EXPECT_EQ(events.back().file, c.tap);
    EXPECT_FALSE(events.back().loop);
  }

  // Counted afresh, because the tap may have added an event: if 3 events became 4, the entry sound
  // must leave 4.
  before = events.size();
  layer->Entry_Sound();
  EXPECT_EQ(events.size(), before);
}

// The generator names each case after its screen, as in
// Screens/ScreenSounds.TapSoundPlaysTheScreensButtonSoundOnceAndEntrySoundNothing/Catwalk, so a
// failure or a filter points at a screen and not at an index.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenSounds, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.screen); });

}  // namespace
