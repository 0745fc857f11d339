// Level 1, the opening announcement: opened from the level map under card 2, the anchor's six
// lines on the lit stage, and 32.63 s after its start the catwalk, with the map's next level at 2,
// whatever it was. It cannot be skipped; it can only be left through the level-exit overlay.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/design_space.h"
#include "game/foundation/google_analytics.h"
#include "game/foundation/particle_setup.h"
#include "game/foundation/round_fade_transition.h"
#include "game/foundation/yes_no_popup.h"
#include "game/shell/level_screen.h"
#include "game/shell/setting_panel.h"
#include "game/stage/annoucement_view.h"
#include "game/stage/catwalk.h"
#include "platform/engine/audio.h"
#include "platform/engine/log.h"
#include "platform/skeleton/skeleton_animation.h"
#include "tests/game/stage_fixture.h"

namespace {

// Plays the opening announcement on a stepped clock and compares the screen and the sounds with
// times counted from the end of the introduction card. One test enters through the level map and
// runs on to the catwalk, one follows the lines closely, and one leaves midway. The last two read
// this table, in which a line starts when the lengths before it have run out. The lengths add up
// to 30.63 s, so after the first wait of 1 s the talking ends 31.63 s into the show, one second
// before the scene changes.
const std::vector<std::pair<std::string, double>> kLines = {
    {"Welcome ladies and gentlemen to the Mr Zentavo contest_01.mp3", 4.18},
    {"Welcome ladies and gentlemen to the Mr Zentavo contest_02.mp3", 6.06},
    {"But to be The Mr Zentavo is not an easy task_01.mp3", 6.79},
    {"But to be The Mr Zentavo is not an easy task_02.mp3", 7.36},
    {"But to be The Mr Zentavo is not an easy task_03.mp3", 3.29},
    {"So let's start the Mr Zentavo contest.mp3", 2.95},
};

// The tests fill show_ themselves because they enter by different ways and set is_Level
// beforehand; track1 reads through show_, so it must be set first.
class Announcement : public StageTest {
 protected:
  std::string track1() const {
    const skeleton::TrackEntry* entry = show_->getAnchor()->getCurrent(1);
    // With nothing on track 1 the answer is an empty name, which lets a test assert that the
    // anchor has not started yet.
    return entry ? entry->name() : "";
  }

  AnnoucementView* show_ = nullptr;
};

TEST_F(Announcement, LevelOneOnTheMapOpensItUnderCardTwoOnTheLitStage) {
  // Capturing begins before the map is opened, so the counts at the end cover the map, the
  // announcement and the change to the catwalk.
  engine::LogCapture log;
  std::vector<std::string> screens;
  GoogleAnalytics::setScreenHook([&](const std::string& name) { screens.push_back(name); });
  ReplaceScene(Level_Screen::createScene());
  h_.step();
  runFor(3.1);
  Level_Screen* map = screen<Level_Screen>();
  ASSERT_NE(map, nullptr);
  tapNode(map->getLevelButton(0));
  runFor(1.1);
  show_ = screen<AnnoucementView>();
  ASSERT_NE(show_, nullptr);
  EXPECT_EQ(WhichLevel, 0);
  EXPECT_EQ(WhichIntroduction, 2);
  EXPECT_EQ(h_.audio().music(), "2.announcement and rules and rounds.mp3");
  EXPECT_NE(std::find(screens.begin(), screens.end(),
                      "Mr.Zentavo Competition Mr.Quorvane Contest : AnnoucementView"),
            screens.end());

  ASSERT_NE(show_->getIntroduction(), nullptr);
  EXPECT_EQ(show_->getIntroduction()->getLocalZOrder(), 100000);
  EXPECT_EQ(show_->getIntroduction()->getTag(), 555);
  EXPECT_FLOAT_EQ(show_->getIntroduction()->getTotalVoiceTime(), 16.37f);
  EXPECT_EQ(show_->getParticles()->getLocalZOrder(), 100);
  EXPECT_EQ(show_->getLevelExit()->getLocalZOrder(), 1000);
  EXPECT_EQ(pictureOf(show_->getBackground()), "CatWalk_Bg.png");
  EXPECT_EQ(show_->getBackground()->getPosition(), engine::Vec2(512, 384));
  EXPECT_EQ(show_->getSkipButton()->getPosition(), kParkingPoint);
  skeleton::SkeletonAnimation* anchor = show_->getAnchor();
  EXPECT_FLOAT_EQ(anchor->getScale(), 0.8f);
  EXPECT_EQ(anchor->getPosition(), engine::Vec2(512, 122));
  EXPECT_EQ(anchor->getLocalZOrder(), 1);
  EXPECT_EQ(anchor->findSlot("MR")->color.a, 0.0f);
  EXPECT_FLOAT_EQ(show_->getScaleX(), 0.8f);
  EXPECT_EQ(show_->getLights().lamps[0]->getLocalZOrder(), 4);

  // Played through to the catwalk, nothing the level asks for is missing.
  runFor(60);
  // The card takes 19.37 s, the show 32.63 s and the fade 1 s, 53 s together, so 60 s is enough to
  // arrive.
  EXPECT_NE(screen<Catwalk>(), nullptr);
  EXPECT_EQ(log.count("missing asset"), 0) << (log.lines().empty() ? "" : log.lines().front());
  EXPECT_EQ(log.count("no such animation"), 0);
}

TEST_F(Announcement,
       SixLinesThenThirtyTwoPointSixThreeSecondsAfterItsStartTheCatwalkWithLevelTwoNext) {
  // Any start value other than 1 would do: it makes the later change to 1 visible and shows that
  // the old value has no say in it.
  is_Level = 6;
  show_ = open<AnnoucementView>(&AnnoucementView::createScene, 2);
  ASSERT_NE(show_, nullptr);
  // The card reads for 16.37 s and closes 3 s later; then the show starts.
  double start = opened_ + 19.37;
  runTo(start - 0.05);
  EXPECT_EQ(track1(), "");
  runTo(start + 0.05);
  EXPECT_EQ(track1(), "Idle_EB");

  // A running sum of start times: the third line, for example, is due at 1.0 + 4.18 + 6.06 = 11.24
  // s after the start. An error in one length would shift the lines after it.
  double at = start + 1.0;
  for (const auto& [file, seconds] : kLines) {
    runTo(at + 0.05);
    EXPECT_NEAR(playedAt(file), at, 0.03) << file;
    // Taps anywhere, the corner of the parked skip button too, change nothing.
    h_.tap({950, 700});
    tapNode(show_->getBackground());
    at += seconds;
  }
  EXPECT_LT(stoppedAllAt(), start);
  EXPECT_EQ(plays("Other button.mp3"), 0);
  EXPECT_EQ(track1(), "lipsing_1_Step_2");

  runTo(start + 31.6);
  EXPECT_EQ(track1(), "lipsing_1_Step_2");
  runTo(start + 31.68);
  EXPECT_EQ(track1(), "lipsing_1_Step_3");
  EXPECT_EQ(is_Level, 6);

  runTo(start + 32.6);
  EXPECT_EQ(screen<AnnoucementView>(), show_);
  runTo(start + 32.65);
  // During the change the running scene is the transition itself, so it is taken from the
  // director. The fade began at 32.63 s and the clock stands at about 32.65 s, so one more second
  // carries it past its end.
  auto* fade = dynamic_cast<RoundFadeTransition*>(director().getRunningScene());
  ASSERT_NE(fade, nullptr);
  EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
  EXPECT_EQ(is_Level, 1);
  EXPECT_EQ(WhichIntroduction, 4);
  runFor(1.0);
  Catwalk* catwalk = screen<Catwalk>();
  ASSERT_NE(catwalk, nullptr);
  ASSERT_NE(catwalk->getIntroduction(), nullptr);
  EXPECT_FLOAT_EQ(catwalk->getIntroduction()->getTotalVoiceTime(), 13.79f);
}

TEST_F(Announcement, LeftThroughTheLevelExitItsVoiceStopsForGoodAndTheNextLevelStays) {
  is_Level = 3;
  show_ = open<AnnoucementView>(&AnnoucementView::createScene, 2);
  ASSERT_NE(show_, nullptr);
  // The third line runs from 11.24 s to 18.03 s after the start, so at 12.0 s it is well under way
  // when the exit is tapped.
  runTo(opened_ + 19.37 + 12.0);  // the third line plays
  SettingPanel* exit = show_->getLevelExit();
  tapNode(exit->getLevelButton());
  YesNoPopup* popup = YesNoPopup::of(exit);
  ASSERT_NE(popup, nullptr);
  unsigned line = 0;
  // The id is looked up while the line still exists, since the checks after leaving ask for this
  // very sound. The last matching play wins, and 0 stands for none found.
  for (const auto& event : h_.audio().events()) {
    if (event.kind == "play" && event.file == kLines[2].first) line = event.id;
  }
  ASSERT_NE(line, 0u);
  EXPECT_TRUE(h_.audio().isPaused(line));
  tapNode(popup->getYes());
  // Being paused would not be enough here: a paused effect could come back with the next resume,
  // so the sound must be gone as soon as the answer is given.
  EXPECT_FALSE(h_.audio().effectFile(line).has_value());
  runFor(0.7);
  EXPECT_NE(screen<Level_Screen>(), nullptr);
  EXPECT_EQ(is_Level, 3);
  // Whatever the next screen resumes, the announcement's line is gone.
  engine::Audio::instance().resumeAllEffects();
  EXPECT_FALSE(h_.audio().effectFile(line).has_value());
  EXPECT_EQ(plays(kLines[3].first), 0);
}

}  // namespace
