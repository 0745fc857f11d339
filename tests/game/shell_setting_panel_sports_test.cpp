#include "game/shell/setting_panel_sports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/google_analytics.h"
#include "game/foundation/round_fade_transition.h"
#include "game/foundation/scene_registry.h"
#include "game/foundation/yes_no_popup.h"
#include "game/shell/level_screen.h"
#include "platform/engine/action_move.h"
#include "platform/engine/audio.h"
#include "platform/engine/layer.h"
#include "platform/engine/log.h"
#include "platform/engine/transition_fade.h"
#include "tests/game/screen_fixture.h"

namespace {

// Stand-ins for the events, named so that the scene that comes in can be told.
template <const char* Name>
engine::Scene* namedScene() {
  engine::Scene* scene = engine::Scene::create();
  scene->setName(Name);
  return scene;
}
// The names are arrays at namespace scope because a template argument of type const char* needs an
// object with static storage; a string literal would not compile there.
constexpr char kRunning[] = "RunningView";
constexpr char kSwimming[] = "SwimmingRaceView";
constexpr char kHorse[] = "HourseRaceView";
constexpr char kCycling[] = "CyclingView";

// A race stand-in: a layer with a moving child, a timer and a looping cheer, carrying the round's
// overlay at z 999 and playing a looping sound.
class SportsExit : public ScreenTest {
 protected:
  // GoogleTest makes a new fixture for each test, so these registrations are made afresh before
  // each test body.
  SportsExit() {
    RegisterScene(kRunning, &namedScene<kRunning>);
    RegisterScene(kSwimming, &namedScene<kSwimming>);
    RegisterScene(kHorse, &namedScene<kHorse>);
    RegisterScene(kCycling, &namedScene<kCycling>);
    // The football round is left unregistered: an event that nobody made leads back to the map.
    RegisterScene("Football", nullptr);
  }

  // Makes the race and its Panel with the round at `value`. The position is written before the
  // panel is created, so whatever the panel reads from it while being made is already this case's
  // value.
  template <class Panel>
  Panel* build(int* position, int value) {
    *position = value;
    engine::Scene* scene = engine::Scene::create();
    host_ = engine::Layer::create();
    scene->addChild(host_);
    host_->setScaleX(0.8f);
    mover_ = engine::Sprite::create();
    host_->addChild(mover_);
    // Ten points a second for 100 s, far longer than a test case runs, so a mover that stands
    // still has been stopped and has not merely finished.
    mover_->runAction(engine::MoveBy::create(100, {1000, 0}));
    host_->schedule([this](float) { ++ticks_; }, "tick");
    host_->runAction(engine::MoveBy::create(100, {0, 10}));
    // The hook is set only around create, so screens_ gains just the names reported while the
    // panel is being made, not those of scenes that come in later.
    GoogleAnalytics::setScreenHook([this](const std::string& name) { screens_.push_back(name); });
    Panel* panel = Panel::create();
    GoogleAnalytics::setScreenHook({});
    host_->addChild(panel, 999);
    panel_ = panel;
    ReplaceScene(scene);
    h_.step();
    // Started once the scene is running; the handle lets a test ask about this one loop rather
    // than about sounds in general.
    cheer_ = engine::Audio::instance().playEffect("wheel spin_1.mp3", true);
    EXPECT_NE(cheer_, 0u);
    h_.runFor(1.1);
    return panel;
  }

  // Parked means moved to this exact far-off point, well outside the screen; the button still
  // exists and can be queried.
  bool parked(const engine::Node* node) const {
    return node->getPosition() == engine::Vec2{100000, 100000};
  }

  // These point into the scene of the latest build; an earlier case's nodes are no longer
  // reachable through them.
  engine::Layer* host_ = nullptr;
  engine::Sprite* mover_ = nullptr;
  SettingPanelSports* panel_ = nullptr;
  // Never reset by build, so a test saves the count and looks for a change.
  int ticks_ = 0;
  unsigned cheer_ = 0;
  std::vector<std::string> screens_;
};

TEST_F(SportsExit, TheNextButtonSkipsToTheRoundsNextEventAfterHalfASecond) {
  struct Case {
    bool firstRound;
    int from;
    std::string comesIn;  // the name of the new scene, or the class of the level map
  };
  // `from` is the position before the tap. From 1 the first round goes to 2, the swimming race;
  // from 2 it goes to 3, the football round, which has no scene; from 1 the second round goes to
  // 2, cycling.
  const std::vector<Case> cases = {
      {true, 1, kSwimming}, {true, 0, kRunning}, {true, 2, "Level_Screen"}, {false, 1, kCycling}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comesIn);
    int* position = c.firstRound ? &VarSport1View : &VarSport2View;
    if (c.firstRound) {
      build<SettingPanelSports1>(position, c.from);
    } else {
      build<SettingPanelSports2>(position, c.from);
    }
    // Made anew for each case, after build, so that the football message can only come from this
    // case's tap.
    engine::LogCapture log;
    float x = mover_->getPositionX();
    double tapped = h_.time();
    int taps = effectPlays("Other button.mp3");
    tapNode(panel_->getNextButton());
    EXPECT_EQ(*position, c.from + 1);
    EXPECT_EQ(effectPlays("Other button.mp3"), taps + 1);
    EXPECT_FALSE(h_.audio().effectFile(cheer_).has_value());
    EXPECT_FALSE(panel_->isTouchEnabled());
    EXPECT_FALSE(panel_->isKeyBackEnabled());
    // Taken after the tap, so an equal count at 0.45 s means that the timer stopped with the tap
    // itself and not when the scene changed.
    int ticks = ticks_;
    h_.runUntil(tapped + 0.45);
    EXPECT_EQ(ticks_, ticks);                           // the host's timers are cancelled
    EXPECT_EQ(host_->getNumberOfRunningActions(), 0u);  // and its actions stopped
    EXPECT_GT(mover_->getPositionX(), x);               // its children are not stopped
    EXPECT_EQ(dynamic_cast<RoundFadeTransition*>(director().getRunningScene()), nullptr);
    // The checks at 0.45 s and 0.55 s bracket the half second: no transition before it, one
    // running just after.
    h_.runUntil(tapped + 0.55);
    auto* fade = dynamic_cast<RoundFadeTransition*>(director().getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
    // Outlasts the 1 s fade, so the running scene is the new one and no longer the transition.
    h_.runFor(1.1);
    engine::Scene* now = director().getRunningScene();
    if (c.comesIn == "Level_Screen") {
      // The unregistered football round: back to the map, never a stopped race.
      EXPECT_NE(screen<Level_Screen>(), nullptr);
      EXPECT_TRUE(log.contains("no scene is registered as Football"));
    } else {
      EXPECT_EQ(now->getName(), c.comesIn);
    }
    screens_.clear();
  }
}

TEST_F(SportsExit, TheNextButtonIsParkedAtTheRoundsLastEventAndThePreviousOneAlways) {
  struct Case {
    bool firstRound;
    int position;
    bool nextShown;
  };
  for (const Case& c : std::vector<Case>{{true, 1, true},
                                         {true, 2, true},
                                         {true, 3, false},
                                         {false, 1, true},
                                         {false, 2, false}}) {
    // The two branches have unrelated pointer types, so one is cast to the shared base and the
    // other converts to it.
    SettingPanelSports* panel = c.firstRound
                                    ? static_cast<SettingPanelSports*>(
                                          build<SettingPanelSports1>(&VarSport1View, c.position))
                                    : build<SettingPanelSports2>(&VarSport2View, c.position);
    EXPECT_EQ(!parked(panel->getNextButton()), c.nextShown) << c.position;
    EXPECT_TRUE(parked(panel->getPreviousButton()));
  }
}

TEST_F(SportsExit, APositionPastTheRoundLeavesTheEventRunning) {
  // The first round ends at 3, so 4 is out of range: the button is shown there, yet its tap
  // changes nothing and makes no sound.
  build<SettingPanelSports1>(&VarSport1View, 4);
  ASSERT_FALSE(parked(panel_->getNextButton()));
  int ticks = ticks_;
  tapNode(panel_->getNextButton());
  // Longer than the half-second delay and the 1 s fade together, so a skip that had begun would
  // show by now.
  h_.runFor(2.0);
  EXPECT_EQ(VarSport1View, 4);
  EXPECT_TRUE(panel_->isTouchEnabled());
  EXPECT_TRUE(h_.audio().isPlaying(cheer_));
  EXPECT_GT(ticks_, ticks);
  EXPECT_EQ(effectPlays("Other button.mp3"), 0);
  EXPECT_EQ(director().getRunningScene(), host_->getParent());
}

TEST_F(SportsExit, EachRoundNamesItselfAndMarksItsRoundAsInsideARace) {
  build<SettingPanelSports1>(&VarSport1View, 1);
  // Comparing the whole vector also checks that the name is reported exactly once.
  EXPECT_EQ(screens_, std::vector<std::string>{
                          "Mr.Zentavo Competition Mr.Quorvane Contest : SettingPanelSports1"});
  EXPECT_EQ(WhichSubLevel[1], 2);
  screens_.clear();
  build<SettingPanelSports2>(&VarSport2View, 1);
  EXPECT_EQ(screens_, std::vector<std::string>{
                          "Mr.Zentavo Competition Mr.Quorvane Contest : SettingPanelSports2"});
  EXPECT_EQ(WhichSubLevel[2], 2);
}

TEST_F(SportsExit, YesForgetsOnlyItsOwnRoundAndTheFirstRoundsOverlayTakesItselfAway) {
  struct Case {
    bool firstRound;
    int forgotten, kept;
    bool removed;
  };
  for (const Case& c : std::vector<Case>{{true, 1, 2, true}, {false, 2, 1, false}}) {
    if (c.firstRound) {
      build<SettingPanelSports1>(&VarSport1View, 1);
    } else {
      build<SettingPanelSports2>(&VarSport2View, 1);
    }
    // The other entries get nonzero values, so a Yes that cleared more than its own round would
    // show as a 0.
    WhichSubLevel[c.kept] = 2;
    WhichSubLevel[3] = 1;
    tapNode(panel_->getLevelButton());
    YesNoPopup* popup = YesNoPopup::of(panel_);
    ASSERT_NE(popup, nullptr);
    // The plain layout: neither narrowed nor with a widened dimmer.
    EXPECT_FLOAT_EQ(popup->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(popup->getDimmer()->getScaleX(), 1.0f);
    double tapped = h_.time();
    tapNode(popup->getYes());
    EXPECT_EQ(WhichSubLevel[c.forgotten], 0);
    EXPECT_EQ(WhichSubLevel[c.kept], 2);
    EXPECT_EQ(WhichSubLevel[3], 1);
    h_.runUntil(tapped + 0.45);
    // The count runs on through both cases: one ad after the first, two after the second.
    EXPECT_EQ(hostCallCount("showInterstitialAd"), c.firstRound ? 1 : 2);
    ASSERT_NE(dynamic_cast<engine::TransitionFade*>(director().getRunningScene()), nullptr);
    bool stillOnHost = false;
    // Compares addresses only, since the first round's panel has already left the host and must
    // not be called through panel_.
    for (engine::Node* child : host_->getChildren()) stillOnHost |= child == panel_;
    EXPECT_EQ(stillOnHost, !c.removed);
    h_.runFor(0.3);
    EXPECT_NE(screen<Level_Screen>(), nullptr);
  }
}

TEST_F(SportsExit, TheQuestionHookHidesWhileTheQuestionShowsAndComesBackBeforeTheHostRuns) {
  build<SettingPanelSports1>(&VarSport1View, 2);
  std::vector<std::string> calls;
  // Each call records the pause state at that moment, which pins the order: the hook hides before
  // the host is paused, and shows again when the children run but the host does not yet.
  panel_->setQuestionHook([&](bool shown) {
    calls.push_back(std::string(shown ? "shown" : "hidden") +
                    (host_->isPaused() ? " host paused" : " host running") +
                    (mover_->isPaused() ? " children paused" : " children running"));
  });
  tapNode(panel_->getLevelButton());
  EXPECT_EQ(calls, std::vector<std::string>{"hidden host running children running"});
  h_.runFor(0.5);
  tapNode(YesNoPopup::of(panel_)->getNo());
  h_.runFor(0.6);
  EXPECT_FALSE(YesNoPopup::isOpen(panel_));
  EXPECT_EQ(calls, (std::vector<std::string>{"hidden host running children running",
                                             "shown host paused children running"}));
  EXPECT_FALSE(host_->isPaused());
}

TEST_F(SportsExit, WhileTheQuestionShowsTheNextButtonCannotBeHit) {
  build<SettingPanelSports1>(&VarSport1View, 1);
  tapNode(panel_->getLevelButton());
  tapNode(panel_->getNextButton());
  // Past the half second after which a skip would change the scene; the position staying at 1
  // shows that the tap never reached the button.
  h_.runFor(1.0);
  EXPECT_EQ(VarSport1View, 1);
  EXPECT_TRUE(YesNoPopup::isOpen(panel_));
}

}  // namespace
