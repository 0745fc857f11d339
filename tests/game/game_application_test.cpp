/*
 * Launches a GameApplication on a harness and checks what the start-up leaves behind: saved
 * settings, view, design size, layout globals and first scene. Settings written before a launch
 * stand for an earlier run, so a relaunch is played within one test. The parameterised tests
 * repeat the launch over window shapes and sound switches. The last test enters through
 * GameLibraryLoaded instead, which installs the application itself.
 */
#include "game/foundation/game_application.h"
#include "game/shell/splash_screen.h"

#include <gtest/gtest.h>

#include <ostream>

#include "game/foundation/game_state.h"
#include "game/foundation/google_analytics.h"
#include "game/foundation/library_load.h"
#include "platform/engine/audio.h"
#include "platform/engine/log.h"
#include "platform/engine/settings.h"
#include "platform/engine/view.h"
#include "tests/harness/harness.h"

namespace {
using engine::SettingEntries;

engine::Director& director() {
  return engine::Director::instance();
}

// Nothing is stored beforehand, so the atlas reset finds no entries. The whole saved map is
// compared, which means a stray cache flag fails the test just as a missing setting does.
TEST(GameApplication, FirstLaunchWritesTheStartUpSettingsInOneFlushAndNoCacheFlags) {
  harness::Harness h;
  GameApplication app{&SplashScreen::createScene};
  ASSERT_TRUE(h.launch(app));
  EXPECT_EQ(h.settings().saveCount(), 1);

  const SettingEntries expected = {
      {"SpineIndex", 1},        {"IsAppOpenFirsTime_Spine", false},
      {"SpineResetData", 1000}, {"AdScaleRatio", 1.0f},
      {"Scale_Ratio", 1.0f},    {"Ad_Gravity_Bottom", false},
  };
  EXPECT_EQ(h.settings().saved(), expected);
}

TEST(GameApplication, RelaunchClearsTheFlagsOfTheAtlasesCachedInTheLastRun) {
  harness::Harness h;
  // What a run that cached three atlases leaves behind.
  engine::Settings& settings = engine::Settings::instance();
  // The position in this list gives both numbers stored below: "girl.atlas" at i = 1 is kept under
  // key "1001" with index number 2.
  const char* atlases[] = {"boy.atlas", "girl.atlas", "stage/light.atlas"};
  for (int i = 0; i < 3; ++i) {
    settings.setString(std::to_string(1000 + i), atlases[i]);
    settings.setBool(std::string("SpineDataFlag_") + atlases[i], true);
    settings.setInt(std::string("SpineDataIndexNumber_") + atlases[i], i + 1);
  }
  settings.setInt("SpineIndex", 4);
  // One past the last used key, 1002. The reset looks this key up too and gets no path, which is
  // where the bare "SpineDataFlag_" entry expected below comes from.
  settings.setInt("SpineResetData", 1003);
  settings.setFloat("Scale_Ratio", 0.85f);
  settings.flush();
  // The flush above has already counted as a save, so the launch is measured from here and must
  // add exactly one.
  const int flushes = h.settings().saveCount();

  GameApplication app{&SplashScreen::createScene};
  ASSERT_TRUE(h.launch(app));
  EXPECT_EQ(h.settings().saveCount(), flushes + 1);

  // Only the flags turn false. The paths under 1000 to 1002 and the index numbers survive, while
  // the two counters return to 1 and 1000 and the scale from 0.85 to 1.
  const SettingEntries expected = {
      {"1000", std::string("boy.atlas")},
      {"1001", std::string("girl.atlas")},
      {"1002", std::string("stage/light.atlas")},
      {"SpineDataFlag_boy.atlas", false},
      {"SpineDataFlag_girl.atlas", false},
      {"SpineDataFlag_stage/light.atlas", false},
      // The look-up one past the last entry finds no path.
      {"SpineDataFlag_", false},
      {"SpineDataIndexNumber_boy.atlas", 1},
      {"SpineDataIndexNumber_girl.atlas", 2},
      {"SpineDataIndexNumber_stage/light.atlas", 3},
      {"SpineIndex", 1},
      {"IsAppOpenFirsTime_Spine", false},
      {"SpineResetData", 1000},
      {"AdScaleRatio", 1.0f},
      {"Scale_Ratio", 1.0f},
      {"Ad_Gravity_Bottom", false},
  };
  EXPECT_EQ(h.settings().saved(), expected);
}

// The stored end is far too large to walk to. Keys 1200 and 1201 straddle the limit: the first is
// still looked up, the second is not. No flag is set here beforehand, so a flag's mere presence
// shows that the launch reached its entry.
TEST(GameApplication, ResetStopsAfterTwoHundredEntriesWhateverIsStored) {
  harness::Harness h;
  engine::Settings& settings = engine::Settings::instance();
  settings.setInt("SpineResetData", 2000000000);
  settings.setString("1200", "last.atlas");
  settings.setString("1201", "beyond.atlas");
  settings.flush();

  GameApplication app{&SplashScreen::createScene};
  ASSERT_TRUE(h.launch(app));

  const SettingEntries& saved = h.settings().saved();
  EXPECT_EQ(saved.count("SpineDataFlag_last.atlas"), 1u);
  EXPECT_EQ(saved.count("SpineDataFlag_beyond.atlas"), 0u);
  EXPECT_EQ(saved.at("SpineResetData"), engine::SettingValue(1000));
}

TEST(GameApplication, LaunchSetsUpTheViewTheLayoutAndTheFirstScene) {
  harness::Harness h({1280, 720});
  // Values the launch must overwrite, so that the checks below cannot pass on what was there
  // already.
  director().setAnimationInterval(0.5);
  director().setDisplayStats(true);
  GameApplication app{&SplashScreen::createScene};
  ASSERT_TRUE(h.launch(app));

  engine::ContextAttributes attributes = engine::View::getContextAttributes();
  EXPECT_EQ(attributes.red, 8);
  EXPECT_EQ(attributes.green, 8);
  EXPECT_EQ(attributes.blue, 8);
  EXPECT_EQ(attributes.alpha, 8);
  EXPECT_EQ(attributes.depth, 24);
  EXPECT_EQ(attributes.stencil, 8);
  EXPECT_EQ(attributes.multisamplingCount, 0);
  EXPECT_TRUE(isIphone5);
  EXPECT_EQ(I5_Width, 127);
  EXPECT_EQ(I5_Height, 127);
  EXPECT_FLOAT_EQ(BtnScaleY, 0.8f);
  EXPECT_FALSE(director().isDisplayStats());
  EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 60);
  EXPECT_EQ(GoogleAnalytics::trackingId(), ZEN_ANALYTICS_TRACKER_ID);
  EXPECT_EQ(director().getView()->getName(), "harness");

  // The launch only hands its scene to the director; it becomes the running one on the next step.
  EXPECT_EQ(director().getRunningScene(), nullptr);
  h.step();
  ASSERT_NE(director().getRunningScene(), nullptr);
  ASSERT_FALSE(director().getRunningScene()->getChildren().empty());
  EXPECT_EQ(engine::className(director().getRunningScene()->getChildren().front()), "SplashScreen");
}

TEST(GameApplication, LaunchWithoutAViewMakesOne) {
  harness::Harness h;
  // Takes away the harness's view, so the one found after the launch must be the launch's own.
  director().setView(nullptr);
  GameApplication app{&SplashScreen::createScene};
  ASSERT_TRUE(h.launch(app));
  ASSERT_NE(director().getView(), nullptr);
  // The view the launch made carries the build's name, the Android project's by default.
  const std::string made = director().getView()->getName();
  EXPECT_EQ(made, ZEN_GL_VIEW_NAME);
  // The check above holds for whatever name the build sets; this one holds only for the default,
  // and its message shows the name used.
  EXPECT_EQ(made, "AndroidSampleProject") << "built with ZEN_GL_VIEW_NAME " ZEN_GL_VIEW_NAME;
}

struct FrameCase {
  engine::Size frame;
  engine::Size design;
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of FrameCase.
void PrintTo(const FrameCase& c, std::ostream* out) {
  *out << c.frame.width << "x" << c.frame.height;
}

class DesignResolution : public ::testing::TestWithParam<FrameCase> {};

TEST_P(DesignResolution, FollowsTheWindowsOrientation) {
  harness::Harness h(GetParam().frame);
  GameApplication app{&SplashScreen::createScene};
  ASSERT_TRUE(h.launch(app));
  EXPECT_FLOAT_EQ(GlobalSizeX, GetParam().frame.width);
  EXPECT_FLOAT_EQ(GlobalSizeY, GetParam().frame.height);
  engine::Size design = director().getWinSize();
  EXPECT_FLOAT_EQ(design.width, GetParam().design.width);
  EXPECT_FLOAT_EQ(design.height, GetParam().design.height);
  // Stretched: each axis on its own.
  EXPECT_FLOAT_EQ(director().getView()->getScaleX(), GetParam().frame.width / design.width);
  // A 2400x1080 window on a 1024x768 design gives 2400 / 1024 = 2.34 across and 1080 / 768 = 1.41
  // down, so the two scales differ.
  EXPECT_FLOAT_EQ(director().getView()->getScaleY(), GetParam().frame.height / design.height);
}

// The square frame settles the tie: equal sides take the upright 768x1024 design.
INSTANTIATE_TEST_SUITE_P(Frames, DesignResolution,
                         ::testing::Values(FrameCase{{2400, 1080}, {1024, 768}},
                                           FrameCase{{1080, 2400}, {768, 1024}},
                                           FrameCase{{900, 900}, {768, 1024}}));

struct SwitchCase {
  bool music;
  bool vocal;
};

void PrintTo(const SwitchCase& c, std::ostream* out) {
  *out << "music " << (c.music ? "on" : "off") << ", vocal " << (c.vocal ? "on" : "off");
}

class Background : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(Background, MutesAndRestoresOnlyWhatIsSwitchedOn) {
  harness::Harness h;
  GameApplication app{&SplashScreen::createScene};
  ASSERT_TRUE(h.launch(app));
  h.step();
  // Set after the launch and the first frame, so that nothing done there can change the case under
  // test.
  isPlayBackground = GetParam().music;
  isPlayVocal = GetParam().vocal;

  app.applicationDidEnterBackground();
  EXPECT_TRUE(director().isPaused());
  // Both volumes drop to zero whatever the switches say; the switches matter only on the way back,
  // where the vocal one governs the effects.
  EXPECT_EQ(h.audio().musicVolume(), 0.0f);
  EXPECT_EQ(h.audio().effectsVolume(), 0.0f);

  app.applicationWillEnterForeground();
  EXPECT_FALSE(director().isPaused());
  EXPECT_EQ(h.audio().musicVolume(), GetParam().music ? 1.0f : 0.0f);
  EXPECT_EQ(h.audio().effectsVolume(), GetParam().vocal ? 1.0f : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Switches, Background,
                         ::testing::Values(SwitchCase{true, true}, SwitchCase{false, true},
                                           SwitchCase{true, false}, SwitchCase{false, false}));

TEST(LibraryLoad, LogsOnceAndReplacesTheApplication) {
  harness::Harness h;
  engine::LogCapture log;
  GameLibraryLoaded(&SplashScreen::createScene);
  engine::Application* first = engine::Application::getInstance();
  ASSERT_NE(dynamic_cast<GameApplication*>(first), nullptr);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("main"));

  GameLibraryLoaded(&SplashScreen::createScene);
  // Fetched again because the second call has put a new application in place; launching it
  // directly shows that the replacement works.
  engine::Application* second = engine::Application::getInstance();
  ASSERT_NE(dynamic_cast<GameApplication*>(second), nullptr);
  EXPECT_TRUE(second->applicationDidFinishLaunching());
}

}  // namespace
