/*
 * Checks the overlay that asks whether to leave a level: asking freezes the host screen, NO lets
 * it carry on about half a second later, and YES drops the level's sounds and leads to a new map.
 * The fixture builds a live host with two nested movers, a timer and a looping effect, so each
 * test starts from the same running screen. The tests sample positions, tick counts and sound
 * states, let simulated time pass and compare, so the order of sampling and stepping matters.
 */
#include "game/shell/setting_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/google_analytics.h"
#include "game/foundation/yes_no_popup.h"
#include "platform/engine/action_move.h"
#include "platform/engine/audio.h"
#include "platform/engine/label.h"
#include "platform/engine/layer.h"
#include "tests/game/screen_fixture.h"

namespace {

// A level screen stand-in: a squeezed layer with a moving child, a timer and a looping sound,
// carrying the overlay at z 1000.
class LevelExit : public ScreenTest {
 protected:
  void SetUp() override {
    engine::Scene* scene = engine::Scene::create();
    host_ = engine::Layer::create();
    scene->addChild(host_);
    host_->setScaleX(0.8f);
    mover_ = engine::Sprite::create();
    host_->addChild(mover_);
    mover_->runAction(engine::MoveBy::create(100, {1000, 0}));
    inner_ = engine::Sprite::create();
    mover_->addChild(inner_);
    // The nested sprite moves by an action of its own, which lets a test tell a freeze of the
    // host's direct children from one of the whole subtree.
    inner_->runAction(engine::MoveBy::create(100, {1000, 0}));
    host_->schedule([this](float) { ++ticks_; }, "tick");
    // The hook is set only around create(), because the panel reports its name while it is being
    // built; screens_ therefore holds nothing that is reported later.
    GoogleAnalytics::setScreenHook([this](const std::string& name) { screens_.push_back(name); });
    panel_ = SettingPanel::create();
    GoogleAnalytics::setScreenHook({});
    host_->addChild(panel_, 1000);
    ReplaceScene(scene);
    h_.step();
    engine::Audio::instance().playBackgroundMusic("main screen music.mp3");
    sound_ = engine::Audio::instance().playEffect("wheel spin_1.mp3", true);
    ASSERT_NE(sound_, 0u);
    h_.runFor(1.1);  // the back key comes on after a second; it must do nothing
  }

  void openQuestion() {
    tapNode(panel_->getLevelButton());
    YesNoPopup* popup = YesNoPopup::of(panel_);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getQuestion()->getString(), "Are you sure you want to go to level screen?");
    EXPECT_FLOAT_EQ(popup->getScaleX(), 0.85f);
    EXPECT_FLOAT_EQ(popup->getDimmer()->getScaleX(), 1.3f);
  }

  engine::Layer* host_ = nullptr;
  engine::Sprite* mover_ = nullptr;
  engine::Sprite* inner_ = nullptr;  // a child of the mover: not one of the host's own children
  SettingPanel* panel_ = nullptr;
  int ticks_ = 0;
  unsigned sound_ = 0;
  std::vector<std::string> screens_;
};

TEST_F(LevelExit, TheQuestionFreezesTheScreenAndItsSoundsAndNoLetsItCarryOn) {
  openQuestion();
  EXPECT_EQ(effectPlays("common tap.mp3"), 1);
  EXPECT_TRUE(h_.audio().isPaused(sound_));
  // These samples are taken with the question already open, so any later change means the host was
  // not frozen.
  float x = mover_->getPositionX();
  float innerX = inner_->getPositionX();
  int ticks = ticks_;
  h_.runFor(1.0);
  EXPECT_FLOAT_EQ(mover_->getPositionX(), x);
  EXPECT_EQ(ticks_, ticks);
  // The freeze stops the host and its direct children but goes no deeper, so the nested sprite's
  // own action still advances.
  EXPECT_GT(inner_->getPositionX(), innerX);
  EXPECT_TRUE(h_.audio().isPaused(sound_));
  EXPECT_EQ(h_.audio().music(), "main screen music.mp3");

  // Only YES and NO answer while the question shows.
  tapNode(panel_->getLevelButton());
  // The count stays at 1 because the level button ignored the second tap; had it answered, its tap
  // sound would have played again.
  EXPECT_EQ(effectPlays("common tap.mp3"), 1);

  // Taken before the tap, so the checks at 0.45 and 0.55 s bracket a close half a second after NO.
  double tapped = h_.time();
  tapNode(YesNoPopup::of(panel_)->getNo());
  EXPECT_FALSE(panel_->isTouchEnabled());
  h_.runUntil(tapped + 0.45);
  EXPECT_TRUE(YesNoPopup::isOpen(panel_));
  // The answer alone does not thaw the screen; the mover stands still until the popup has closed.
  EXPECT_FLOAT_EQ(mover_->getPositionX(), x);
  h_.runUntil(tapped + 0.55);
  EXPECT_FALSE(YesNoPopup::isOpen(panel_));
  EXPECT_TRUE(panel_->isTouchEnabled());
  EXPECT_TRUE(h_.audio().isPlaying(sound_));
  h_.runFor(0.5);
  EXPECT_GT(mover_->getPositionX(), x);
  EXPECT_GT(ticks_, ticks);
}

TEST_F(LevelExit, YesStopsEverySoundRequestsTheAdAndFadesToANewMap) {
  // The three counters start at 6 in total, so the sum of 0 below shows that YES cleared them.
  WhichSubLevel[1] = WhichSubLevel[2] = WhichSubLevel[3] = 2;
  openQuestion();
  double tapped = h_.time();
  tapNode(YesNoPopup::of(panel_)->getYes());
  EXPECT_FALSE(panel_->isTouchEnabled());
  EXPECT_FALSE(panel_->isKeyBackEnabled());
  EXPECT_EQ(WhichSubLevel[1] + WhichSubLevel[2] + WhichSubLevel[3], 0);
  // The paused sound of the level is gone, not merely paused.
  EXPECT_FALSE(h_.audio().effectFile(sound_).has_value());

  expectAdThenFadeToMap(tapped + 0.4);
  // A later screen that resumes paused sounds finds none of the old level's.
  engine::Audio::instance().resumeAllEffects();
  EXPECT_FALSE(h_.audio().effectFile(sound_).has_value());
  EXPECT_EQ(hostCallCount("showInterstitialAd"), 1);
}

TEST_F(LevelExit, ReportsItsAnalyticsName) {
  EXPECT_EQ(screens_,
            std::vector<std::string>{"Mr.Zentavo Competition Mr.Quorvane Contest : SettingPanel"});
}

TEST_F(LevelExit, TapsBesideTheButtonAndTheBackKeyDoNothing) {
  // The point lies 300 units to the right of the button and 300 below it.
  h_.tap(drawnAt(panel_->getLevelButton()) + engine::Vec2{300, -300});
  h_.back();
  h_.step();
  EXPECT_FALSE(YesNoPopup::isOpen(panel_));
  EXPECT_TRUE(h_.audio().isPlaying(sound_));
  EXPECT_FALSE(host_->isPaused());
}

}  // namespace
