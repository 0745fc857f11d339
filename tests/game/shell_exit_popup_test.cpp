/*
 * Opens the exit popup on the harness and checks in game time how its question slides in, how Yes
 * and No are answered, and how the start-over question takes its place. The tests go through
 * ExitPopup::replayLevel, step once so that the screen is running, then move the clock around an
 * expected moment and compare sounds, positions and host calls. Yes leads through an ad request
 * and a short fade to the level map, while No keeps the screen and removes its question. Expected
 * times count from a clock reading taken before the opening or the tap.
 */
#include "game/shell/exit_popup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/google_analytics.h"
#include "game/foundation/yes_no_popup.h"
#include "game/shell/level_screen.h"
#include "platform/engine/audio.h"
#include "platform/engine/event_listener.h"
#include "platform/engine/label.h"
#include "platform/engine/log.h"
#include "tests/game/screen_fixture.h"

namespace {

class ExitQuestion : public ScreenTest {
 protected:
  // Shows the exit popup the only way the game can, and lets the question slide in.
  ExitPopup* openAndSettle() {
    GoogleAnalytics::setScreenHook([this](const std::string& name) { screens_.push_back(name); });
    opened_ = h_.time();
    ExitPopup::replayLevel();
    h_.step();
    ExitPopup* exit = screen<ExitPopup>();
    // By 2.2 s the question rests at (0, 0) and the back key is on, as the first test finds at
    // 2.15 s. Null comes back when the popup is not the running screen, so callers assert on the
    // result first.
    if (exit) h_.runUntil(opened_ + 2.2);
    return exit;
  }

  // Counts the touches that reach the scene under the exit popup.
  void listenBelow() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
      ++touchesBelow_;
      return true;
    };
    // The listener hangs on the scene running now, so this has to be called after the popup has
    // opened.
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        listener, director().getRunningScene());
  }

  double opened_ = 0;
  int touchesBelow_ = 0;
  std::vector<std::string> screens_;
};

// Opens the popup by hand instead of through openAndSettle, which would run past the start
// position and the slide checked here.
TEST_F(ExitQuestion, SlidesTheQuestionDownWithItsSoundAndHoldsTheBackKeyForTwoSeconds) {
  GoogleAnalytics::setScreenHook([this](const std::string& name) { screens_.push_back(name); });
  double opened = h_.time();
  ExitPopup::replayLevel();
  h_.step();
  // Shown at once, without a transition.
  ExitPopup* exit = screen<ExitPopup>();
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(screens_,
            std::vector<std::string>{"Mr.Zentavo Competition Mr.Quorvane Contest : ExitPopup"});
  YesNoPopup* popup = exit->getPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getQuestion()->getString(), "Are You Sure You Want to Go to Levelscreen?");
  EXPECT_FLOAT_EQ(popup->getPositionY(), 1500);

  h_.runUntil(opened + 1.08);
  EXPECT_EQ(effectPlays("panel entry.mp3"), 0);
  EXPECT_GT(popup->getPositionY(), 0);
  h_.runUntil(opened + 1.12);
  EXPECT_EQ(effectPlays("panel entry.mp3"), 1);
  h_.runUntil(opened + 1.9);
  EXPECT_FALSE(exit->isKeyBackEnabled());
  h_.runUntil(opened + 2.15);
  EXPECT_EQ(popup->getPosition(), engine::Vec2(0, 0));
  EXPECT_TRUE(exit->isKeyBackEnabled());

  // The back key and taps beside the buttons do nothing.
  h_.back();
  h_.tap({512, 700});
  h_.runFor(1.0);
  EXPECT_EQ(screen<ExitPopup>(), exit);
  EXPECT_EQ(exit->getPopup(), popup);
  EXPECT_EQ(effectPlays("Other button.mp3") + effectPlays("common tap.mp3"), 0);
}

TEST_F(ExitQuestion, YesStopsTheScreenRequestsTheAdAndFadesToANewMap) {
  ExitPopup* exit = openAndSettle();
  ASSERT_NE(exit, nullptr);
  unsigned voice = engine::Audio::instance().playEffect("panel entry.mp3", true);
  int ticks = 0;
  // Counts the frames in which the popup's scene still runs its scheduled work. One step gives 1,
  // and the count must still be 1 after the fade.
  director().getRunningScene()->schedule([&ticks](float) { ++ticks; }, "tick");
  h_.step();
  ASSERT_EQ(ticks, 1);
  double tapped = h_.time();
  tapNode(exit->getPopup()->getYes());
  EXPECT_FALSE(h_.audio().effectFile(voice).has_value());
  EXPECT_EQ(effectPlays("common tap.mp3"), 1);
  EXPECT_FALSE(exit->isTouchEnabled());
  EXPECT_FALSE(exit->isKeyBackEnabled());

  // Looks at 0.38 s and 0.42 s after the tap, so the ad request has to fall between them.
  expectAdThenFadeToMap(tapped + 0.4);
  EXPECT_EQ(ticks, 1);  // the screen's scene ran nothing more
}

TEST_F(ExitQuestion, NoSlidesTheQuestionAwayAndThenLetsTouchesThrough) {
  ExitPopup* exit = openAndSettle();
  ASSERT_NE(exit, nullptr);
  listenBelow();
  double tapped = h_.time();
  tapNode(exit->getPopup()->getNo());
  EXPECT_EQ(effectPlays("Other button.mp3"), 1);
  EXPECT_FALSE(exit->isTouchEnabled());

  // The question rests until about 0.5 s after the tap, is on its way at 1.0 s, sounds at about
  // 1.5 s and is gone at about 2.5 s, when touch returns.
  h_.runUntil(tapped + 0.48);
  EXPECT_EQ(exit->getPopup()->getPosition(), engine::Vec2(0, 0));
  h_.runUntil(tapped + 1.0);
  EXPECT_NE(exit->getPopup()->getPosition(), engine::Vec2(0, 0));
  h_.runUntil(tapped + 1.48);
  EXPECT_EQ(effectPlays("panel exit.mp3"), 0);
  h_.runUntil(tapped + 1.52);
  EXPECT_EQ(effectPlays("panel exit.mp3"), 1);
  h_.runUntil(tapped + 2.45);
  ASSERT_NE(exit->getPopup(), nullptr);
  EXPECT_FALSE(exit->isTouchEnabled());
  h_.runUntil(tapped + 2.55);
  EXPECT_EQ(exit->getPopup(), nullptr);
  EXPECT_TRUE(exit->isTouchEnabled());

  // The screen stays, and no longer keeps the touches it takes from what lies below it.
  int below = touchesBelow_;
  h_.tap({512, 384});
  h_.runFor(0.5);
  EXPECT_EQ(touchesBelow_, below + 1);
  EXPECT_EQ(screen<ExitPopup>(), exit);
  EXPECT_EQ(hostCallCount("showInterstitialAd"), 0);
}

TEST_F(ExitQuestion, TheStartOverPopupShowsTheBackLightOnlyForWellDoneAndAnswersAsTheOther) {
  for (bool wellDone : {false, true}) {
    SCOPED_TRACE(wellDone);
    ExitPopup* exit = openAndSettle();
    ASSERT_NE(exit, nullptr);
    // The level screen question goes first, leaving the start-over question as the one getPopup
    // can find. The flag is set before createExitPopup builds it.
    exit->removeChildByTag(YesNoPopup::kTag);
    IsWellDonePopup = wellDone;
    exit->createExitPopup();
    YesNoPopup* popup = exit->getPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getQuestion()->getString(),
              "Are you sure to start over? All changes will be Lost");
    EXPECT_EQ(popup->getPosition(), engine::Vec2(0, 0));

    // Drawing order: the dimmer, the back light when there is one, then the panel.
    std::vector<const engine::Node*> drawn;
    engine::Node* light = nullptr;
    for (engine::Node* child : popup->getChildren()) {
      auto* sprite = dynamic_cast<engine::Sprite*>(child);
      // The light is noted before the comparison below, so it is recorded in the same pass. While
      // it is null no child matches it.
      if (sprite && shows(sprite, "EP_WellDone_Back_Light.png")) light = sprite;
      if (child == popup->getDimmer() || child == popup->getBackground() || child == light) {
        drawn.push_back(child);
      }
    }
    if (wellDone) {
      ASSERT_NE(light, nullptr);
      EXPECT_EQ(drawn, (std::vector<const engine::Node*>{popup->getDimmer(), light,
                                                         popup->getBackground()}));
    } else {
      EXPECT_EQ(light, nullptr);
    }

    double tapped = h_.time();
    tapNode(popup->getYes());
    h_.runUntil(tapped + 0.42);
    // Host calls add up over both rounds on the one harness: 1 after the plain round, 2 after the
    // well done round.
    EXPECT_EQ(hostCallCount("showInterstitialAd"), wellDone ? 2 : 1);
    h_.runFor(0.2);
    EXPECT_NE(screen<Level_Screen>(), nullptr);
  }
}

TEST_F(ExitQuestion, ItsOwnTouchSwitchesAndItsSilentOpeningLine) {
  // The capture must exist before the popup opens, since the message counted below is logged while
  // openAndSettle runs.
  engine::LogCapture log;
  ExitPopup* exit = openAndSettle();
  ASSERT_NE(exit, nullptr);
  exit->Touch_Disable();
  EXPECT_FALSE(exit->isTouchEnabled());
  exit->Touch_Enable();
  EXPECT_TRUE(exit->isTouchEnabled());
  // The line 1 s after opening asked for the empty name, and nothing was heard.
  EXPECT_EQ(log.count("audio: cannot find sound \"\""), 1);
  for (const auto& event : h_.audio().events()) {
    EXPECT_FALSE(event.kind == "play" && event.file.empty());
  }
}

}  // namespace
