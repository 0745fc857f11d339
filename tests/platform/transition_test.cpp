/*
 * Follows scenes through a transition and checks which lifecycle calls they get, when a fade swaps
 * them, what is drawn and when touches come back. Probe scenes count their calls, and the harness
 * advances the director frame by frame, 60 to the second. A requested scene takes over on the next
 * step, so tests step once after runWithScene or replaceScene before they look. At its end a
 * transition hands the incoming scene to the director's replacer, and the director makes it the
 * running scene one step later.
 */
#include <gtest/gtest.h>

#include "platform/engine/director.h"
#include "platform/engine/event_listener.h"
#include "platform/engine/pixman_backend.h"
#include "platform/engine/renderer.h"
#include "platform/engine/sprite.h"
#include "platform/engine/transition_fade.h"
#include "tests/harness/harness.h"

using engine::Director;
using engine::Scene;
using engine::TransitionFade;
using engine::TransitionScene;

namespace {

// A scene that counts its lifecycle calls.
class ProbeScene : public Scene {
 public:
  static ProbeScene* create() { return engine::createAutoreleased<ProbeScene>(); }
  // Like the other overrides, this counts and then forwards to Scene, so the probe still behaves
  // as an ordinary scene.
  void onEnter() override {
    ++entered;
    Scene::onEnter();
  }
  void onEnterTransitionDidFinish() override {
    ++enterFinished;
    Scene::onEnterTransitionDidFinish();
  }
  void onExitTransitionDidStart() override {
    ++exitStarted;
    Scene::onExitTransitionDidStart();
  }
  void onExit() override {
    ++exited;
    Scene::onExit();
  }
  void cleanup() override {
    ++cleanedUp;
    Scene::cleanup();
  }
  int entered = 0, enterFinished = 0, exitStarted = 0, exited = 0, cleanedUp = 0;
};

class TransitionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    director().runWithScene(outgoing_.get());
    // This step makes the outgoing scene the running one, so that a transition created afterwards
    // has a scene to leave.
    harness_.step();
  }
  static Director& director() { return Director::instance(); }
  harness::Harness harness_;
  // The references held here keep both probes alive after the director has dropped them, so their
  // counters can still be read.
  engine::RefPtr<ProbeScene> outgoing_{ProbeScene::create()};
  engine::RefPtr<ProbeScene> incoming_{ProbeScene::create()};
};

TEST_F(TransitionTest, FadeSwapsAtItsHalfAndHandsOverThroughTheReplacer) {
  std::vector<Scene*> handed;
  // The replacer takes over the hand-over at the end of the transition, so it has to pass the
  // scene on itself. Without the inner replaceScene the transition would stay on screen.
  director().setSceneReplacer([&](Scene* scene) {
    handed.push_back(scene);
    director().replaceScene(scene);
  });
  int incomingTicks = 0;
  incoming_->schedule([&](float) { ++incomingTicks; }, "tick");
  TransitionFade* fade = TransitionFade::create(1.0f, incoming_.get());
  ASSERT_NE(fade, nullptr);
  director().replaceScene(fade);

  harness_.step();  // the transition enters
  EXPECT_EQ(director().getRunningScene(), fade);
  EXPECT_FALSE(director().getEventDispatcher().isEnabled());
  EXPECT_EQ(outgoing_->exitStarted, 1);
  // The outgoing scene has been told that its exit started but has not exited: both scenes are
  // live during the fade.
  EXPECT_EQ(outgoing_->exited, 0);
  EXPECT_EQ(incoming_->entered, 1);
  EXPECT_EQ(incoming_->enterFinished, 0);
  EXPECT_EQ(incomingTicks, 1);  // the incoming scene's timers run with the transition

  harness_.stepFrames(28);  // 29 frames: just before the half
  EXPECT_FALSE(fade->isSwapped());
  EXPECT_TRUE(outgoing_->isVisible());
  EXPECT_FALSE(incoming_->isVisible());
  // Coverage climbs to full at the half: 29 of 30 frames gives about 0.97.
  EXPECT_GT(fade->getCoverage(), 0.9f);
  harness_.step();  // 30 frames: 0.5 s
  EXPECT_TRUE(fade->isSwapped());
  EXPECT_FALSE(outgoing_->isVisible());
  EXPECT_TRUE(incoming_->isVisible());

  harness_.stepFrames(29);  // 59 frames
  EXPECT_TRUE(handed.empty());
  EXPECT_FALSE(director().getEventDispatcher().isEnabled());
  harness_.step();  // 60 frames: 1.0 s
  ASSERT_EQ(handed, std::vector<Scene*>{incoming_.get()});
  // The hand-over only queues the scene. The fade is still running until the next step.
  EXPECT_EQ(director().getNextScene(), incoming_.get());

  harness_.step();  // the director replaces the transition
  EXPECT_EQ(director().getRunningScene(), incoming_.get());
  EXPECT_TRUE(director().getEventDispatcher().isEnabled());
  EXPECT_EQ(outgoing_->exited, 1);
  EXPECT_EQ(outgoing_->cleanedUp, 1);
  EXPECT_FALSE(outgoing_->isRunning());
  // Still 1: the incoming scene was entered by the transition and must not be entered again when
  // it becomes the running scene.
  EXPECT_EQ(incoming_->entered, 1);
  EXPECT_EQ(incoming_->enterFinished, 1);
  EXPECT_EQ(incoming_->exited, 0);
  EXPECT_EQ(handed.size(), 1u);
}

TEST_F(TransitionTest, TouchesReachNoSceneMeanwhile) {
  int touches = 0;
  for (Scene* scene :
       {static_cast<Scene*>(outgoing_.get()), static_cast<Scene*>(incoming_.get())}) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // The count is above zero after the increment, so the listener claims any touch that reaches
    // it.
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) { return ++touches > 0; };
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, scene);
  }
  director().replaceScene(TransitionFade::create(0.5f, incoming_.get()));
  harness_.step();
  // The fade lasts 30 frames. With the step above, this loop makes 31, the last of which replaces
  // the transition; the last tap comes just before it, while the dispatcher is still disabled.
  for (int i = 0; i < 30; ++i) {
    harness_.tap({10, 10});
    harness_.step();
  }
  EXPECT_EQ(touches, 0);
  harness_.tap({10, 10});
  // One, not two: only the incoming scene's listener still receives touches.
  EXPECT_EQ(touches, 1);
}

TEST_F(TransitionTest, FadeDrawsTheColourOverTheScenes) {
  engine::RefPtr<engine::Texture> white(
      engine::Texture::createWithPixels(1, 1, {255, 255, 255, 255}));
  engine::Sprite* sheet = engine::Sprite::createWithTexture(white.get());
  sheet->setAnchorPoint({0, 0});
  // A single white pixel stretched over the whole canvas, with its anchor in the corner so that it
  // starts at the origin.
  sheet->setScale(1024, 768);
  outgoing_->addChild(sheet);
  auto canvas = engine::PixmanBackend::createOffscreen(1024, 768);
  // The renderer takes ownership of the canvas on the next line; this pointer stays valid for as
  // long as the renderer lives.
  engine::PixmanBackend* pixels = canvas.get();
  engine::Renderer renderer(std::move(canvas));
  director().replaceScene(TransitionFade::create(1.0f, incoming_.get(), {255, 0, 0}));
  harness_.stepFrames(14);
  // Installed after 14 frames so that only the fifteenth is drawn: 15/60 = 0.25 s, halfway to full
  // coverage.
  director().setDrawer([&](Scene* scene) { renderer.render(scene, director().getWinSize()); });
  harness_.step();  // a quarter: half covered
  uint32_t p = pixels->pixelAt(512, 384);
  EXPECT_EQ(p >> 24, 255u);
  // Half red over white leaves red at 255, the top byte, and brings green down to 255 x 0.5, about
  // 128.
  EXPECT_NEAR((p >> 16) & 0xff, 128, 3);
  // The drawer refers to the local renderer, so it must be gone before the renderer is destroyed.
  director().setDrawer(nullptr);
}

TEST_F(TransitionTest, BadArgumentsGiveNoTransition) {
  EXPECT_EQ(TransitionFade::create(1.0f, nullptr), nullptr);
  EXPECT_EQ(TransitionFade::create(-0.5f, incoming_.get()), nullptr);
  EXPECT_EQ(TransitionScene::create(1.0f, outgoing_.get()), nullptr);  // already running
  // A duration of zero is valid; only a negative one is refused.
  EXPECT_NE(TransitionScene::create(0.0f, incoming_.get()), nullptr);
}

TEST(TransitionWithoutScene, StartsFromAnEmptyScene) {
  harness::Harness harness;
  engine::RefPtr<ProbeScene> incoming(ProbeScene::create());
  TransitionFade* fade = TransitionFade::create(0.2f, incoming.get());
  ASSERT_NE(fade, nullptr);
  // With no scene running, the fade supplies an outgoing scene of its own, already marked as
  // running.
  ASSERT_NE(fade->getOutScene(), nullptr);
  EXPECT_TRUE(fade->getOutScene()->isRunning());
  Director::instance().runWithScene(fade);
  harness.runFor(0.25);
  EXPECT_EQ(Director::instance().getRunningScene(), incoming.get());
  EXPECT_EQ(incoming->enterFinished, 1);
}

TEST(TransitionReplaced, CleansUpBothScenes) {
  harness::Harness harness;
  engine::RefPtr<ProbeScene> incoming(ProbeScene::create());
  Director::instance().runWithScene(TransitionFade::create(1.0f, incoming.get()));
  harness.step();
  // The fade is replaced long before its end, so it has to exit and clean up the incoming scene it
  // had entered, and turn touches back on.
  Director::instance().replaceScene(Scene::create());
  harness.step();
  EXPECT_EQ(incoming->exited, 1);
  EXPECT_EQ(incoming->cleanedUp, 1);
  EXPECT_TRUE(Director::instance().getEventDispatcher().isEnabled());
}

}  // namespace
