/*
 * Checks the toolkit's scale, tap and tool effects and its one-shot sound cues against a stepped
 * clock. A fixture puts one bare node in a running scene at 1920 by 1080; a test starts an effect
 * on it, advances the harness by frames of 1/60 s and reads scale, visibility or running actions
 * at the moments where a step should end. The sound tests leave the node alone and compare
 * recorded audio events with the expected file names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/design_space.h"
#include "game/foundation/feedback_effects.h"
#include "game/foundation/sound_cues.h"
#include "platform/engine/actions.h"
#include "platform/engine/audio.h"
#include "platform/engine/director.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "tests/game/toolkit_test_support.h"
#include "tests/harness/harness.h"

namespace {

class EffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Scene* scene = engine::Scene::create();
    node_ = engine::Node::create();
    scene->addChild(node_);
    engine::Director::instance().runWithScene(scene);
    // One frame is spent here, so the frame counts in the tests start after it.
    h_.step();
  }

  harness::Harness h_{{1920, 1080}};
  toolkit_test::AssetPackPath pack_;
  engine::Node* node_ = nullptr;
};

// Three steps of 0.2 s make 0.6 s, or 36 frames, so the action must still run at 35. The end scale
// is 1920/1024 = 1.875 by 1080/768 = 1.40625, whatever scale the node had before.
TEST_F(EffectsTest, JellyTakesThreeStepsAndEndsAtTheDesignScale) {
  node_->setScale(3.0f, 0.25f);
  BouncingJelly(node_, 0.2f, 0.0f);
  h_.stepFrames(35);  // 0.583 s
  EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
  h_.stepFrames(1);  // 0.6 s
  EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
  EXPECT_FLOAT_EQ(node_->getScaleX(), 1.875f);
  EXPECT_FLOAT_EQ(node_->getScaleY(), 1.40625f);
}

// The 1 s delay takes 60 frames with the scale untouched. 30 more finish the first 0.5 s step, at
// 1.2 * 1.875 = 2.25 wide and 0.9 * 1.40625 = 1.265625 high.
TEST_F(EffectsTest, JellyWaitsOutItsDelayAndPassesThroughItsSteps) {
  node_->setScale(1.0f);
  BouncingJelly(node_, 0.5f, 1.0f);
  h_.stepFrames(60);
  EXPECT_FLOAT_EQ(node_->getScaleX(), 1.0f);
  h_.stepFrames(30);
  EXPECT_FLOAT_EQ(node_->getScaleX(), 1.2f * 1.875f);
  EXPECT_FLOAT_EQ(node_->getScaleY(), 0.9f * 1.40625f);
}

// A call without a delay runs its pulse under kScalePulseTag; a delayed call adds nothing while
// that tag is present, so the count stays at 1.
TEST_F(EffectsTest, DelayedPulseDoesNothingOverTheTaggedPulse) {
  ScaleInOutEffect(node_);
  ASSERT_NE(node_->getActionByTag(kScalePulseTag), nullptr);
  ScaleInOutEffect(node_, 0.5f);
  EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
  // The tagged pulse goes between 1.1 s and s, s the average design scale.
  h_.stepFrames(30);
  EXPECT_FLOAT_EQ(node_->getScaleX(), 1.1f * AverageDesignScale());
}

// Delayed pulses carry no tag, so they pile up, even with a delay of 0. Their base is the scale at
// the call, per axis, and after 30 frames they stand 0.1 above it: 2.0 gives 2.1 and 1.0 gives
// 1.1.
TEST_F(EffectsTest, TwoDelayedPulsesRunTogetherFromTheScaleAtTheCall) {
  node_->setScale(2.0f, 1.0f);
  ScaleInOutEffect(node_, 0.0f);
  ScaleInOutEffect(node_, 0.0f);
  EXPECT_EQ(node_->getNumberOfRunningActions(), 2u);
  EXPECT_EQ(node_->getActionByTag(kScalePulseTag), nullptr);
  h_.stepFrames(30);
  EXPECT_FLOAT_EQ(node_->getScaleX(), 2.1f);
  EXPECT_FLOAT_EQ(node_->getScaleY(), 1.1f);
  // The pulses have no end of their own; they last until the node's actions are stopped.
  h_.runFor(100.0);
  EXPECT_EQ(node_->getNumberOfRunningActions(), 2u);
  node_->stopAllActions();
  EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(EffectsTest, TapEffectReturnsToTheAverageScale) {
  TapEffect(node_);
  h_.runFor(0.4);
  EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
  EXPECT_FLOAT_EQ(node_->getScaleX(), AverageDesignScale());
  EXPECT_FLOAT_EQ(node_->getScaleY(), AverageDesignScale());
}

TEST_F(EffectsTest, ToolGoesBackThenParksAndTheRestingOneShows) {
  engine::Node* resting = engine::Node::create();
  node_->getParent()->addChild(resting);
  resting->setVisible(false);
  ToolBackToPositionEffect(node_, resting, {300, 400}, 0.5f);
  // The two checks, at 1.45 s and 1.55 s, bracket the moment when the resting tool appears.
  h_.runFor(1.45);
  EXPECT_FALSE(resting->isVisible());
  h_.runFor(0.1);
  EXPECT_TRUE(resting->isVisible());
  EXPECT_EQ(node_->getPosition(), kFarParkingPoint);
}

struct CueCase {
  void (*cue)();
  const char* file;
};

TEST_F(EffectsTest, CuesPlayOnceUnloopedAtFullGainEvenWhenSilenced) {
  const CueCase cases[] = {{TapSound, "Other button.mp3"},
                           {TapButtonSound, "common tap.mp3"},
                           {PickSound, "common pick.mp3"},
                           {PopupOpenSound, "window pop up open.mp3"},
                           {PopupCloseSound, "window pop up close.mp3"},
                           {PutSound, "put sound.mp3"},
                           {ToolEntrySound, "tool entry.mp3"}};
  // The voice switch acts through the effects volume only: a silenced cue still plays.
  isPlayVocal = false;
  engine::Audio::instance().setEffectsVolume(0.0f);
  for (const CueCase& c : cases) {
    // Cleared for each cue, so that events()[0] belongs to the cue just played.
    h_.audio().clearEvents();
    c.cue();
    ASSERT_EQ(h_.audio().events().size(), 1u) << c.file;
    const engine::AudioRecorder::Event& played = h_.audio().events()[0];
    EXPECT_EQ(played.kind, "play");
    EXPECT_EQ(played.file, c.file);
    EXPECT_FALSE(played.loop);
    EXPECT_FLOAT_EQ(played.value, 1.0f);
  }
  engine::Audio::instance().setEffectsVolume(1.0f);
}

// The same seed is used twice: first to work out the expected files, then to let the cue draw. An
// extra draw inside PlaySparkle would shift the second list. A draw ending in binary 10 gives
// index 2, Sparkle 4.
TEST_F(EffectsTest, SparkleIsChosenByTheDrawsTwoLowestBits) {
  const char* const sparkles[] = {"Sparkle 2.mp3", "Sparkle 3.mp3", "Sparkle 4.mp3",
                                  "Sparkle 5.mp3"};
  engine::Random::instance().seed(11);
  std::vector<std::string> expected;
  for (int i = 0; i < 12; ++i)
    expected.push_back(sparkles[engine::Random::instance().next32() & 3]);
  engine::Random::instance().seed(11);
  h_.audio().clearEvents();
  for (int i = 0; i < 12; ++i) PlaySparkle();
  std::vector<std::string> played;
  for (const engine::AudioRecorder::Event& e : h_.audio().events()) played.push_back(e.file);
  EXPECT_EQ(played, expected);
}

}  // namespace
