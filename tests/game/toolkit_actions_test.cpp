/*
 * Runs the custom actions on a bare node or sprite under a simulated clock and checks what they
 * leave behind: sound requests, textures, tags, orders and animation tracks. The shared fixture
 * puts an empty node in a running scene and clears the sound record, so that a test sees its own
 * requests alone. Time passes just when a test steps the harness, which makes frame-exact checks
 * possible. The sound and picture tests also pin down what survives when the action that started
 * it is stopped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/custom_actions.h"
#include "platform/engine/actions.h"
#include "platform/engine/director.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite.h"
#include "platform/engine/texture_cache.h"
#include "tests/game/toolkit_test_support.h"
#include "tests/harness/harness.h"

namespace {

constexpr const char* kVoice = "Other button.mp3";

class CustomActionsTest : public ::testing::Test {
 protected:
  // The scene must be running before an action can advance, hence the single step. The events are
  // cleared last, so that whatever the start-up requested does not reach a test's expectations.
  void SetUp() override {
    SkeletonDataCache::resetAtStartUp();
    scene_ = engine::Scene::create();
    node_ = engine::Node::create();
    scene_->addChild(node_);
    engine::Director::instance().runWithScene(scene_);
    h_.step();
    h_.audio().clearEvents();
  }

  // The kinds of the recorded sound requests, in order.
  std::vector<std::string> kinds() {
    std::vector<std::string> out;
    for (const auto& e : h_.audio().events()) out.push_back(e.kind);
    return out;
  }

  // Declared first, so it is built before the members below it and destroyed after them.
  harness::Harness h_;
  toolkit_test::AssetPackPath pack_;
  engine::Scene* scene_ = nullptr;
  engine::Node* node_ = nullptr;
};

TEST_F(CustomActionsTest, SoundIsCutWhenItsStepEnds) {
  SoundAction* sound = SoundAction::create(kVoice, 2.5f, 0);
  double calledAt = -1;
  // The callback sits behind the sound in the sequence, so the time it records is the moment the
  // sound step ended.
  node_->runAction(
      engine::Sequence::create(sound, engine::CallFunc::create([&] { calledAt = h_.time(); })));
  double start = h_.time();
  h_.step();
  // The ID is read after a frame because the sound is requested when the step runs, not when it is
  // created. Zero would mean that nothing was started.
  unsigned id = sound->getID();
  ASSERT_NE(id, 0u);
  EXPECT_TRUE(h_.audio().isPlaying(id));
  // With the step above this makes 149 frames of a sixtieth of a second, one short of the 150 that
  // fill 2.5 s.
  h_.stepFrames(148);  // 149 frames: 2.483 s
  EXPECT_TRUE(h_.audio().isPlaying(id));
  EXPECT_LT(calledAt, 0);
  h_.step();  // 2.5 s
  EXPECT_FALSE(h_.audio().isPlaying(id));
  EXPECT_NEAR(calledAt - start, 2.5, 1e-4);
  EXPECT_EQ(kinds(), (std::vector<std::string>{"play", "stop"}));
}

// The sound is cut by its step reaching the end. An action removed halfway never gets there, so
// the looping sound plays on past its 2 s and no stop is recorded.
TEST_F(CustomActionsTest, StoppingTheNodesActionsLeavesTheSoundPlaying) {
  SoundAction* sound = SoundAction::create(kVoice, 2.0f, 1);
  node_->runAction(sound);
  h_.runFor(0.5);
  unsigned id = sound->getID();
  ASSERT_TRUE(h_.audio().isPlaying(id));
  EXPECT_TRUE(h_.audio().events()[0].loop);
  node_->stopAllActions();
  h_.runFor(3.0);
  EXPECT_TRUE(h_.audio().isPlaying(id));
  EXPECT_EQ(kinds(), std::vector<std::string>{"play"});
}

// Even with no duration the step must both start and stop its sound, with the stop aimed at the
// same ID, and the sequence must go on within that frame.
TEST_F(CustomActionsTest, ZeroSecondSoundPlaysAndStopsInOneFrame) {
  bool next = false;
  node_->runAction(engine::Sequence::create(SoundAction::create(kVoice, 0.0f, 0),
                                            engine::CallFunc::create([&] { next = true; })));
  h_.step();
  EXPECT_EQ(kinds(), (std::vector<std::string>{"play", "stop"}));
  EXPECT_EQ(h_.audio().events()[0].id, h_.audio().events()[1].id);
  EXPECT_TRUE(next);
}

TEST_F(CustomActionsTest, SoundCopiesKeepFileDurationAndLoop) {
  SoundAction* sound = SoundAction::create(kVoice, 4.18f, 1);
  // Reversing a sound gives a plain copy, so both results are held to the same values.
  for (SoundAction* copy : {sound->clone(), sound->reverse()}) {
    EXPECT_EQ(copy->getFileName(), kVoice);
    EXPECT_FLOAT_EQ(copy->getDuration(), 4.18f);
    EXPECT_EQ(copy->getIDD(), 1);
  }
  // A negative duration is refused with null, whereas zero is accepted.
  EXPECT_EQ(SoundAction::create(kVoice, -1.0f, 0), nullptr);
}

class ImageChangeTest : public CustomActionsTest {
 protected:
  void SetUp() override {
    // The base set-up has to come first: it creates the scene to which the sprite is added.
    CustomActionsTest::SetUp();
    sprite_ = engine::Sprite::create("Arrow_Hint.png");
    scene_->addChild(sprite_);
  }
  // Fetches the target picture through the texture cache, so that the tests can tell by comparing
  // pointers whether the sprite shows it.
  engine::Texture* changed() const {
    return engine::TextureCache::instance().addImage("Common_ArrowIndication.png");
  }
  engine::Sprite* sprite_ = nullptr;
};

// The delayed change runs apart from the sequence that started it, so stopping that sequence at
// 0.5 s does not prevent it. It is still absent at 0.98 s and present two frames after 1 s.
TEST_F(ImageChangeTest, ChangeOutlivesTheStopOfItsSequence) {
  engine::Action* holder = sprite_->runAction(engine::Sequence::create(
      ImageChangeAction::create("Common_ArrowIndication.png", 1.0f), engine::DelayTime::create(5)));
  double start = h_.time();
  h_.runFor(0.5);
  sprite_->stopAction(holder);
  h_.runUntil(start + 0.98);
  EXPECT_NE(sprite_->getTexture(), changed());
  h_.runUntil(start + 1.0 + 2 * harness::kStep);
  EXPECT_EQ(sprite_->getTexture(), changed());
  h_.runFor(1.0);
  EXPECT_EQ(sprite_->getTexture(), changed());
}

// The pending change belongs to the sprite's own actions, so clearing all of them drops it, unlike
// stopping the sequence alone.
TEST_F(ImageChangeTest, StoppingTheSpritesActionsCancelsIt) {
  sprite_->runAction(ImageChangeAction::create("Common_ArrowIndication.png", 1.0f));
  h_.runFor(0.5);
  sprite_->stopAllActions();
  h_.runFor(1.0);
  EXPECT_NE(sprite_->getTexture(), changed());
}

TEST_F(ImageChangeTest, NoDelayChangesWithinTheNextFrames) {
  sprite_->runAction(ImageChangeAction::create("Common_ArrowIndication.png"));
  // Even without a delay the change may need a second frame to arrive.
  h_.stepFrames(2);
  EXPECT_EQ(sprite_->getTexture(), changed());
  EXPECT_EQ(ImageChangeAction::create("x.png")->clone()->getFileName(), "x.png");
}

TEST_F(CustomActionsTest, ValueStepsSetTagAndZOrders) {
  engine::Node* other = engine::Node::create();
  // The other node at order 3 lies above node_ until the step raises node_ to 7; node_ must then
  // come last among the scene's children.
  scene_->addChild(other, 3);
  node_->setTag(9);
  node_->runAction(engine::Sequence::create(
      TagChangeAction::create(0), LocalZOrderAction::create(7), GlobalZOrderAction::create(12)));
  // The three steps take no time, so one frame runs them all.
  h_.step();
  EXPECT_EQ(node_->getTag(), 0);
  EXPECT_EQ(node_->getLocalZOrder(), 7);
  EXPECT_FLOAT_EQ(node_->getGlobalZOrder(), 12.0f);
  EXPECT_EQ(scene_->getChildren().back(), node_);
}

// Each step holds a reference to its skeleton from creation, so the skeleton may leave the scene
// before the steps run.
TEST_F(CustomActionsTest, AnimationStepsKeepTheirSkeletonAlive) {
  skeleton::SkeletonAnimation* taps = toolkit_test::TapFixture();
  ASSERT_NE(taps, nullptr);
  taps->retain();
  scene_->addChild(taps);
  taps->setAnimation(0, "Tap_1", false);
  unsigned before = taps->referenceCount();
  SetAnimationAction* set = SetAnimationAction::create(taps, "Wave", true);
  AddAnimationAction* add = AddAnimationAction::create(taps, "Idle", false);
  EXPECT_EQ(taps->referenceCount(), before + 2);
  // Gives back the reference taken above. Removal from the scene then drops the parent's, leaving
  // the two held by the steps.
  taps->release();
  // Only the steps hold the skeleton now that it left the scene.
  taps->removeFromParent();
  engine::RefPtr<engine::Action> steps(
      engine::Sequence::create(engine::DelayTime::create(0.1f), set, add));
  node_->runAction(steps.get());
  // Past the 0.1 s delay: Wave has replaced Tap_1 on track 0 and Idle waits behind it.
  h_.runFor(0.2);
  ASSERT_NE(taps->getCurrent(0), nullptr);
  EXPECT_EQ(taps->getCurrent(0)->name(), "Wave");
  EXPECT_TRUE(taps->getCurrent(0)->hasNext());
  EXPECT_EQ(taps->getCurrent(0)->next()->name(), "Idle");
  // Without a skeleton no action is made.
  EXPECT_EQ(SetAnimationAction::create(nullptr, "Wave", true), nullptr);
}

}  // namespace
