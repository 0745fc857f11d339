/*
 * Moves the shared Director on frame by frame through the harness and checks when its changes take
 * effect. A scene given to it waits as the next scene until a step makes it the running one, and
 * autoreleased objects live until that same step ends. Tests therefore hold a RefPtr to anything
 * they inspect after the director has let go of it.
 */
#include "platform/engine/director.h"

#include <gtest/gtest.h>

#include "platform/engine/layer.h"
#include "platform/engine/log.h"
#include "tests/harness/harness.h"

namespace {
using engine::Director;
using engine::Scene;

// Counts the lifecycle calls and passes each on to Scene, so the scene still behaves as a normal
// one.
struct TrackedScene : Scene {
  int enters = 0, exits = 0, cleanups = 0;
  void onEnter() override {
    Scene::onEnter();
    ++enters;
  }
  void onExit() override {
    ++exits;
    Scene::onExit();
  }
  void cleanup() override {
    ++cleanups;
    Scene::cleanup();
  }
};

TEST(Director, ReplacementIsPendingUntilTheNextFrame) {
  harness::Harness h;
  Director& d = Director::instance();
  auto* first = engine::createAutoreleased<TrackedScene>();
  d.runWithScene(first);
  // Even the very first scene has to wait for a frame.
  EXPECT_EQ(d.getRunningScene(), nullptr);
  h.step();
  EXPECT_EQ(d.getRunningScene(), first);
  EXPECT_EQ(first->enters, 1);

  auto* second = engine::createAutoreleased<TrackedScene>();
  // The director gives up the first scene in the next step; without this reference the counters
  // below would be read from a freed object.
  engine::RefPtr<TrackedScene> keepFirst(first);
  d.replaceScene(second);
  EXPECT_EQ(d.getRunningScene(), first);
  EXPECT_EQ(d.getNextScene(), second);
  h.step();
  EXPECT_EQ(d.getRunningScene(), second);
  EXPECT_EQ(first->exits, 1);
  EXPECT_EQ(first->cleanups, 1);
}

TEST(Director, APendingSceneReplacedBeforeItShowsIsCleanedUpAndNeverEntered) {
  harness::Harness h;
  Director& d = Director::instance();
  engine::RefPtr<TrackedScene> never(engine::createAutoreleased<TrackedScene>());
  auto* shown = engine::createAutoreleased<TrackedScene>();
  d.replaceScene(never.get());
  // Both calls fall in the same frame, so the first scene is pushed out while still waiting. It
  // gets its cleanup but neither enters nor shows.
  d.replaceScene(shown);
  h.step();
  EXPECT_EQ(d.getRunningScene(), shown);
  EXPECT_EQ(never->enters, 0);
  EXPECT_EQ(never->cleanups, 1);
  EXPECT_EQ(never->referenceCount(), 1u);  // only ours is left
}

TEST(Director, FirstStepAfterResumeHasNoTime) {
  harness::Harness h;
  Director& d = Director::instance();
  auto* scene = Scene::create();
  d.runWithScene(scene);
  h.step();
  std::vector<float> dts;
  scene->schedule([&](float dt) { dts.push_back(dt); }, "t");
  d.pause();
  // Frames still pass here, but scheduled callbacks are not run while paused.
  h.stepFrames(2);
  EXPECT_TRUE(dts.empty());
  d.resume();
  h.stepFrames(2);
  ASSERT_EQ(dts.size(), 2u);
  // The first frame after the pause reports zero, so the time spent paused does not arrive as one
  // big step; the second is a normal step again.
  EXPECT_EQ(dts[0], 0.0f);
  EXPECT_FLOAT_EQ(dts[1], harness::kStep);
}

TEST(Director, WindowSizeIsTheFrameUntilADesignResolutionIsSet) {
  harness::Harness h({1920, 1080});
  Director& d = Director::instance();
  EXPECT_EQ(d.getWinSize(), engine::Size(1920, 1080));
  // ExactFit scales each axis on its own: 1920 to 1024 across and 1080 to 768 down.
  d.getView()->setDesignResolutionSize(1024, 768, engine::ResolutionPolicy::ExactFit);
  EXPECT_EQ(d.getWinSize(), engine::Size(1024, 768));
  // 960 * 1024 / 1920 = 512. The frame counts y from the top and GL from the bottom, so 0 becomes
  // 768.
  engine::Vec2 gl = d.convertToGL({960, 0});  // top middle of the frame
  EXPECT_NEAR(gl.x, 512, 1e-3);
  EXPECT_NEAR(gl.y, 768, 1e-3);
  // The GL origin is the bottom left, which is y 1080 in frame units.
  engine::Vec2 ui = d.convertToUI({0, 0});
  EXPECT_NEAR(ui.y, 1080, 1e-3);
}

TEST(Director, TheReplacerHookReceivesHandOvers) {
  harness::Harness h;
  Director& d = Director::instance();
  Scene* handed = nullptr;
  d.setSceneReplacer([&](Scene* s) { handed = s; });
  auto* scene = Scene::create();
  d.replaceSceneThroughReplacer(scene);
  EXPECT_EQ(handed, scene);
  // The hook takes the scene in place of the director, so nothing is queued.
  EXPECT_EQ(d.getNextScene(), nullptr);
}

TEST(Director, AutoreleasedObjectsGoAtTheEndOfTheFrame) {
  harness::Harness h;
  engine::Node* orphan = engine::Node::create();
  engine::RefPtr<engine::Node> watch(orphan);
  // One reference belongs to the autorelease pool and one to watch; the step drops the pool's.
  EXPECT_EQ(orphan->referenceCount(), 2u);
  h.step();
  EXPECT_EQ(orphan->referenceCount(), 1u);
}

}  // namespace
