/*
 * Pins down what scene changes and the host's scale requests do to scene scales, running actions
 * and the stored Scale_Ratio. ReplaceScene treats the outgoing and incoming scenes at once, but
 * the running scene changes only with the next frame, so tests look before and after a step.
 * ScaleMyView waits for a frame too: it then puts the requested number plus one in ScalePixels and
 * rescales the running scene, or calls the host back when there is none.
 */
#include "game/foundation/scene_replacement.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstdio>
#include <string>

#include "game/foundation/demo_class.h"
#include "game/foundation/game_application.h"
#include "game/foundation/game_state.h"
#include "game/shell/splash_screen.h"
#include "platform/engine/action.h"
#include "platform/engine/action_delay.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/settings.h"
#include "tests/harness/harness.h"

namespace {

engine::Director& director() {
  return engine::Director::instance();
}

class ReplaceSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h_.launch(app_));
    // The first scene is shown in this frame; right after the launch none is running.
    h_.step();
    first_ = director().getRunningScene();
    ASSERT_NE(first_, nullptr);
  }

  harness::Harness h_;
  GameApplication app_{&SplashScreen::createScene};
  engine::Scene* first_ = nullptr;
};

TEST_F(ReplaceSceneTest, TheFirstSceneSimplyRuns) {
  // Drops the running scene, so that ReplaceScene has no outgoing scene to treat.
  director().reset();
  director().setView(engine::View::createWithFrame("harness", {1024, 768}));
  engine::Settings::instance().setFloat("Scale_Ratio", 0.85f);
  engine::Scene* scene = engine::Scene::create();
  ReplaceScene(scene);
  EXPECT_EQ(director().getNextScene(), scene);
  h_.step();
  EXPECT_EQ(director().getRunningScene(), scene);
  // The stored 0.85 is not applied to a first scene.
  EXPECT_FLOAT_EQ(scene->getScaleY(), 1.0f);
}

TEST_F(ReplaceSceneTest, TheReplacedSceneStopsAndTheNewOneTakesTheStoredScale) {
  first_->setScaleY(0.85f);
  first_->runAction(engine::DelayTime::create(5));
  engine::Settings::instance().setFloat("Scale_Ratio", 0.85f);
  engine::Scene* next = engine::Scene::create();

  ReplaceScene(next);
  // The outgoing scene is back at full scale with its actions gone before it leaves the screen.
  EXPECT_FLOAT_EQ(first_->getScaleY(), 1.0f);
  EXPECT_EQ(first_->getNumberOfRunningActions(), 0u);
  EXPECT_FLOAT_EQ(next->getScaleY(), 0.85f);
  EXPECT_FLOAT_EQ(next->getScaleX(), 1.0f);
  EXPECT_EQ(director().getRunningScene(), first_);
  h_.step();
  EXPECT_EQ(director().getRunningScene(), next);
  // Still 0.85 and not 0.85 * 0.85: being shown does not scale the scene a second time.
  EXPECT_FLOAT_EQ(next->getScaleY(), 0.85f);
}

TEST_F(ReplaceSceneTest, ThePendingSceneAgainChangesNothing) {
  engine::Scene* next = engine::Scene::create();
  ReplaceScene(next);
  // These values are set after the first call and differ from what it leaves behind, so a second
  // pass over either scene would show.
  next->runAction(engine::DelayTime::create(5));
  next->setScaleY(0.5f);
  first_->setScaleY(0.7f);
  first_->runAction(engine::DelayTime::create(5));

  ReplaceScene(next);
  EXPECT_FLOAT_EQ(next->getScaleY(), 0.5f);
  EXPECT_EQ(next->getNumberOfRunningActions(), 1u);
  EXPECT_FLOAT_EQ(first_->getScaleY(), 0.7f);
  EXPECT_EQ(first_->getNumberOfRunningActions(), 1u);
}

TEST_F(ReplaceSceneTest, APendingSceneReplacedBeforeItShowedIsCleanedUp) {
  // The reference keeps the scene alive for the checks after the director has let it go.
  engine::RefPtr<engine::Scene> pending(engine::Scene::create());
  ReplaceScene(pending.get());
  pending->runAction(engine::DelayTime::create(5));
  engine::Scene* last = engine::Scene::create();
  ReplaceScene(last);
  EXPECT_EQ(pending->getNumberOfRunningActions(), 0u);
  EXPECT_FALSE(pending->isRunning());
  h_.step();
  EXPECT_EQ(director().getRunningScene(), last);
}

TEST_F(ReplaceSceneTest, TransitionsHandOverThroughIt) {
  engine::Settings::instance().setFloat("Scale_Ratio", 0.85f);
  first_->runAction(engine::DelayTime::create(5));
  engine::Scene* target = engine::Scene::create();
  // The director hands the scene to the replacer set at launch; the effects are those of
  // ReplaceScene and are there before any frame.
  director().replaceSceneThroughReplacer(target);
  EXPECT_FLOAT_EQ(target->getScaleY(), 0.85f);
  EXPECT_EQ(first_->getNumberOfRunningActions(), 0u);
}

TEST_F(ReplaceSceneTest, NullIsIgnored) {
  ReplaceScene(nullptr);
  // Nothing is queued, so the running scene stays.
  EXPECT_EQ(director().getNextScene(), nullptr);
  h_.step();
  EXPECT_EQ(director().getRunningScene(), first_);
}

// One request and what it leaves behind. A text of 84 is logged as 84, gives 85 scale pixels and
// so the ratio 0.85, which is then compared with the scene's own vertical scale.
struct ScaleCase {
  const char* text;
  bool bannerBelow;
  float sceneScale;  // the running scene's vertical scale before the request
  int logged;
  float scalePixels;
  float sceneScaleAfter;
  // The saved Scale_Ratio: 0.85 when the ratio differed from the scene's scale, 1.0 when the two
  // were equal, even where the scene itself stays at 0.85.
  float storedRatio;
};

// GoogleTest finds this by the argument's namespace and names the case readably in its output.
void PrintTo(const ScaleCase& c, std::ostream* out) {
  *out << '"' << c.text << "\" on a scene at " << c.sceneScale
       << (c.bannerBelow ? ", banner below" : "");
}

class ScaleMyViewTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleMyViewTest, RescalesTheRunningScene) {
  const ScaleCase& c = GetParam();
  harness::Harness h;
  GameApplication app{&SplashScreen::createScene};
  ASSERT_TRUE(h.launch(app));
  h.step();
  engine::Scene* scene = director().getRunningScene();
  scene->setScaleY(c.sceneScale);
  engine::Settings::instance().setBool("Ad_Gravity_Bottom", c.bannerBelow);
  // Present although no call is expected, so the empty call list at the end means the callback was
  // not used, not that the host lacked it.
  h.hostCalls().addMethod("AndroidJNI", "taskbarRemoveCallback", "()V");
  engine::LogCapture log;

  ScaleMyView(c.text);
  EXPECT_FLOAT_EQ(ScalePixels, 100.0f);  // nothing before the frame thread takes it
  h.step();

  EXPECT_TRUE(IsScaleWithAnimation);
  EXPECT_FLOAT_EQ(ScalePixels, c.scalePixels);
  EXPECT_FLOAT_EQ(scene->getScaleY(), c.sceneScaleAfter);
  EXPECT_FLOAT_EQ(scene->getScaleX(), 1.0f);
  EXPECT_EQ(scene->getAnchorPoint().x, 0.5f);
  // Scaling holds the anchor still. With the banner below, the top edge stays and room opens at
  // the bottom; otherwise the bottom edge stays and room opens at the top.
  EXPECT_EQ(scene->getAnchorPoint().y, c.bannerBelow ? 1.0f : 0.0f);
  EXPECT_EQ(h.settings().saved().at("Scale_Ratio"), engine::SettingValue(c.storedRatio));
  EXPECT_EQ(log.count(std::to_string(c.logged) + " View Scale"), 1);
  char ratio[64];
  // For 84 this reads 0.850000. It is the requested ratio, which can differ from the scale
  // applied: 50 logs 0.510000 while the scene goes to 0.85.
  std::snprintf(ratio, sizeof ratio, "Scale : %f", c.scalePixels / 100.0f);
  EXPECT_TRUE(log.contains(ratio)) << ratio;
  EXPECT_TRUE(h.hostCalls().calls().empty());
}

// A text without a number gives 0 + 1 = 1, a ratio of 0.01, and so the banner scale. The last
// row's number is too large for an int: it reads as 2147483647, and adding one gives 2147483648
// without wrapping.
INSTANTIATE_TEST_SUITE_P(Requests, ScaleMyViewTest,
                         ::testing::Values(
                             // Any ratio that differs squeezes to the fixed banner scale.
                             ScaleCase{"84", false, 1.0f, 84, 85.0f, 0.85f, 0.85f},
                             ScaleCase{"84", true, 1.0f, 84, 85.0f, 0.85f, 0.85f},
                             ScaleCase{"50", false, 1.0f, 50, 51.0f, 0.85f, 0.85f},
                             ScaleCase{"50", false, 0.85f, 50, 51.0f, 0.85f, 0.85f},
                             // A ratio equal to the scene's scale moves only the anchor.
                             ScaleCase{"84", false, 0.85f, 84, 85.0f, 0.85f, 1.0f},
                             ScaleCase{"99", true, 1.0f, 99, 100.0f, 1.0f, 1.0f},
                             // The number at the start of the text; none reads as 0.
                             ScaleCase{"  99%", false, 1.0f, 99, 100.0f, 1.0f, 1.0f},
                             ScaleCase{"abc", false, 1.0f, 0, 1.0f, 0.85f, 0.85f},
                             ScaleCase{"", false, 1.0f, 0, 1.0f, 0.85f, 0.85f},
                             ScaleCase{"99999999999999999999999", false, 1.0f, 2147483647,
                                       2147483648.0f, 0.85f, 0.85f}));

TEST(ScaleMyViewBeforeAnyScene, CallsTheHostBackAndKeepsTheRequest) {
  harness::Harness h;
  // Here the callback is expected, since no scene is running when the request is taken.
  h.hostCalls().addMethod("AndroidJNI", "taskbarRemoveCallback", "()V");
  GameApplication app{&SplashScreen::createScene};
  ASSERT_TRUE(h.launch(app));
  engine::LogCapture log;

  ScaleMyView("84");
  h.step();  // the request runs before the first scene is shown
  ASSERT_EQ(h.hostCalls().calls().size(), 1u);
  EXPECT_EQ(h.hostCalls().calls()[0].className, "AndroidJNI");
  EXPECT_EQ(h.hostCalls().calls()[0].methodName, "taskbarRemoveCallback");
  EXPECT_EQ(h.hostCalls().calls()[0].signature, "()V");
  EXPECT_FLOAT_EQ(ScalePixels, 85.0f);
  EXPECT_TRUE(log.contains("84 View Scale"));
  engine::Scene* scene = director().getRunningScene();
  ASSERT_NE(scene, nullptr);
  // The request found no scene to squeeze, so the first one appears at full scale and the stored
  // ratio is 1.0.
  EXPECT_FLOAT_EQ(scene->getScaleY(), 1.0f);
  EXPECT_EQ(h.settings().saved().at("Scale_Ratio"), engine::SettingValue(1.0f));

  // The kept request applies when the scene runs.
  demoClass::ScaleMyView_Global();
  // ScalePixels still holds 85, and 0.85 differs from the scene's 1.0, so the squeeze happens now.
  EXPECT_FLOAT_EQ(scene->getScaleY(), 0.85f);
  EXPECT_EQ(h.settings().saved().at("Scale_Ratio"), engine::SettingValue(0.85f));
}

// With no game launched and no method added, the request still reaches ScalePixels; only the host
// call is left out.
TEST(ScaleMyViewBeforeAnyScene, AHostWithoutTheCallbackIsSkipped) {
  harness::Harness h;
  ScaleMyView("84");
  h.step();
  EXPECT_TRUE(h.hostCalls().calls().empty());
  EXPECT_FLOAT_EQ(ScalePixels, 85.0f);
}

}  // namespace
