/*
 * Runs the round fade between scenes frame by frame and checks when it swaps them, when it hands
 * over and what it refuses. Scenes go through ReplaceScene, which SetUp also installs as the
 * director's replacer, and take effect on a following step. The fixture holds its own reference to
 * the transition, so its flags and picture can still be queried after the director has moved on.
 * Touch counters in the fixture show which scene, if any, was given input at each stage.
 */
#include <gtest/gtest.h>

#include "game/foundation/round_fade_transition.h"
#include "game/foundation/scene_replacement.h"
#include "platform/engine/director.h"
#include "platform/engine/event_listener.h"
#include "platform/engine/layer.h"
#include "platform/engine/picture_stand_in.h"
#include "platform/engine/scene.h"
#include "platform/engine/settings.h"
#include "platform/engine/sprite.h"
#include "tests/game/toolkit_test_support.h"
#include "tests/harness/harness.h"

namespace {

engine::Director& director() {
  return engine::Director::instance();
}

// A scene whose layer counts the touches it is given.
engine::Scene* CountingScene(int& touches) {
  engine::Scene* scene = engine::Scene::create();
  engine::Layer* layer = engine::Layer::create();
  scene->addChild(layer);
  auto* listener = engine::EventListenerTouchOneByOne::create();
  // The listener keeps a reference to the caller's counter, which must therefore live as long as
  // the scene can be touched.
  listener->onTouchBegan = [&touches](engine::Touch*, engine::Event*) {
    ++touches;
    // Returning true claims the touch for this listener.
    return true;
  };
  director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, layer);
  return scene;
}

class RoundFadeTest : public ::testing::Test {
 protected:
  // The harness member is built before SetUp runs, so its reset can't undo these two settings. The
  // ratio comes back as the incoming scene's y scale after the hand-over.
  void SetUp() override {
    director().setSceneReplacer(ReplaceScene);
    engine::Settings::instance().setFloat("Scale_Ratio", 0.85f);
  }

  engine::Sprite* picture() const {
    // Gives null once the picture has been removed, which tests use as the sign that the
    // transition has ended. It needs fade_ to be set.
    return static_cast<engine::Sprite*>(fade_->getChildByTag(RoundFadeTransition::kPictureTag));
  }

  // Declared first so that it is destroyed last: fade_ drops its reference before the engine is
  // reset.
  harness::Harness h_;
  toolkit_test::AssetPackPath pack_;
  engine::RefPtr<RoundFadeTransition> fade_;
  int outTouches_ = 0;
  int inTouches_ = 0;
};

// The one-second fade is followed at 60 frames a second: the swap falls on frame 30, the picture's
// full growth on frame 60 and the hand-over on frame 61.
TEST_F(RoundFadeTest, SwapsAtHalfAndHandsOverSqueezedWithInputOff) {
  engine::Scene* out = CountingScene(outTouches_);
  ReplaceScene(out);
  h_.step();
  engine::Scene* in = CountingScene(inTouches_);
  fade_ = RoundFadeTransition::create(1.0f, in);
  ASSERT_TRUE(fade_);
  ReplaceScene(fade_.get());

  h_.step();  // the transition runs; its picture covers the window
  ASSERT_NE(picture(), nullptr);
  EXPECT_EQ(picture()->getLocalZOrder(), 2);
  EXPECT_EQ(picture()->getPosition(), engine::Vec2(512, 384));
  EXPECT_GT(picture()->getContentSize().width, 0);
  EXPECT_FALSE(in->isVisible());
  // This tap falls before the swap and the next one after it. Neither may reach a scene, which the
  // zero counts confirm after the hand-over.
  h_.tap({512, 384});
  h_.stepFrames(28);  // 29 frames: 0.483 s
  EXPECT_FALSE(fade_->isSwapped());
  // In the first half the picture shrinks towards its own size, so one frame before the swap it is
  // still larger than 1.
  EXPECT_GT(picture()->getScaleX(), 1.0f);
  h_.step();  // 0.5 s
  EXPECT_TRUE(fade_->isSwapped());
  // At its own size (the frame's leftover microsecond has begun the growth).
  EXPECT_NEAR(picture()->getScaleX(), 1.0f, 1e-4);
  EXPECT_NEAR(picture()->getScaleY(), 1.0f, 1e-4);
  EXPECT_TRUE(in->isVisible());
  EXPECT_FALSE(out->isVisible());
  h_.tap({512, 384});
  h_.stepFrames(30);  // 1.0 s
  // The second half grows the picture from 1 to 17, yet the transition is still the running scene
  // on this frame.
  EXPECT_FLOAT_EQ(picture()->getScaleX(), 17.0f);
  EXPECT_EQ(director().getRunningScene(), fade_.get());

  h_.step();  // the incoming scene takes over
  EXPECT_EQ(director().getRunningScene(), in);
  EXPECT_FLOAT_EQ(in->getScaleY(), 0.85f);
  EXPECT_EQ(picture(), nullptr);
  EXPECT_EQ(outTouches_, 0);
  EXPECT_EQ(inTouches_, 0);
  // Shows that the zero counts came from input being off and not from a dead listener.
  h_.tap({512, 384});
  EXPECT_EQ(inTouches_, 1);
}

TEST_F(RoundFadeTest, WorksWithNoSceneRunningYet) {
  engine::Scene* in = CountingScene(inTouches_);
  fade_ = RoundFadeTransition::create(0.5f, in);
  ASSERT_TRUE(fade_);
  // With nothing running, the transition still has an outgoing scene to fade from.
  ASSERT_NE(fade_->getOutScene(), nullptr);
  ReplaceScene(fade_.get());
  // The fade needs 0.5 s; the extra 0.1 s is about six frames, room for the hand-over.
  h_.runFor(0.6);
  EXPECT_EQ(director().getRunningScene(), in);
}

TEST_F(RoundFadeTest, FailedSetUpGivesNullAndReplacingWithNullDoesNothing) {
  engine::Scene* running = engine::Scene::create();
  ReplaceScene(running);
  h_.step();
  // Refused are a missing incoming scene, one that is already running, and a negative duration.
  EXPECT_EQ(RoundFadeTransition::create(1.0f, nullptr), nullptr);
  EXPECT_EQ(RoundFadeTransition::create(1.0f, running), nullptr);
  EXPECT_EQ(RoundFadeTransition::create(-1.0f, engine::Scene::create()), nullptr);
  // A refused transition can go straight into ReplaceScene: the running scene stays and none is
  // queued.
  ReplaceScene(RoundFadeTransition::create(1.0f, nullptr));
  h_.step();
  EXPECT_EQ(director().getRunningScene(), running);
  EXPECT_EQ(director().getNextScene(), nullptr);
}

TEST_F(RoundFadeTest, MissingPictureStillSwapsAndFinishes) {
  engine::Files::instance().setSearchPaths({});
  // Clearing the paths isn't enough, since a texture cached earlier would still be found under its
  // key.
  engine::TextureCache::instance().removeTextureForKey("RoundFade.png");
  engine::Scene* in = engine::Scene::create();
  fade_ = RoundFadeTransition::create(0.5f, in);
  ReplaceScene(fade_.get());
  h_.step();
  ASSERT_NE(picture(), nullptr);
  EXPECT_EQ(picture()->getContentSize().width, engine::kStandInSide);
  h_.runFor(0.6);
  EXPECT_TRUE(fade_->isSwapped());
  EXPECT_EQ(director().getRunningScene(), in);
}

TEST_F(RoundFadeTest, ReplacedBeforeItsEndItNeverHandsOver) {
  ReplaceScene(engine::Scene::create());
  h_.step();
  fade_ = RoundFadeTransition::create(1.0f, engine::Scene::create());
  ReplaceScene(fade_.get());
  // At 0.3 s the one-second fade hasn't reached its swap at 0.5 s, so both flags must stay false
  // for good.
  h_.runFor(0.3);
  engine::Scene* other = engine::Scene::create();
  ReplaceScene(other);
  h_.step();
  EXPECT_EQ(picture(), nullptr);
  // The picture's sequence went with it: no swap or hand-over comes later.
  h_.runFor(2.0);
  EXPECT_EQ(director().getRunningScene(), other);
  EXPECT_FALSE(fade_->isSwapped());
  EXPECT_FALSE(fade_->isFinished());
}

TEST_F(RoundFadeTest, KeepsItsColourWithoutAlpha) {
  fade_ = RoundFadeTransition::create(1.0f, engine::Scene::create(), engine::Color3B(10, 20, 30));
  ASSERT_TRUE(fade_);
  EXPECT_EQ(fade_->getColor().g, 20);
  // The colour is given as three channels, and the stored alpha is 0, not opaque.
  EXPECT_EQ(fade_->getColor().a, 0);
}

}  // namespace
