/*
 * Checks how the hint layer shows, moves and parks its pointer, arrows and marks. The fixture adds
 * one HintAnimation to a running scene; a test calls a show method, steps the harness at 60 frames
 * a second and compares sprite positions, opacity and action counts with the expected path. The
 * sprites are reused from hint to hint, so much of the testing is about what a hide or a second
 * show leaves behind.
 */
#include <gtest/gtest.h>

#include "game/foundation/design_space.h"
#include "game/foundation/hint_animation.h"
#include "platform/engine/director.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite.h"
#include "tests/game/toolkit_test_support.h"
#include "tests/harness/harness.h"

namespace {

class HintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Scene* scene = engine::Scene::create();
    hint_ = HintAnimation::create();
    ASSERT_NE(hint_, nullptr);
    scene->addChild(hint_, 100);
    engine::Director::instance().runWithScene(scene);
    h_.step();
  }

  // Moves are sampled at frame ends, so positions are compared to within 0.05 rather than exactly.
  void ExpectNear(engine::Vec2 actual, engine::Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.05f);
    EXPECT_NEAR(actual.y, expected.y, 0.05f);
  }

  harness::Harness h_{{1920, 1080}};
  toolkit_test::AssetPackPath pack_;
  HintAnimation* hint_ = nullptr;
};

// Before the first hint the sprites are out of sight in different ways: the pointer by zero
// opacity, the tap pointer by its visible flag, the two arrows by standing at a parking point.
// Scales differ too: the pointer takes the average design scale, the arrow stays at 1 and the
// bobbing arrow is stretched per axis.
TEST_F(HintTest, SpritesStartParked) {
  EXPECT_EQ(hint_->getPointer()->getOpacity(), 0);
  EXPECT_FLOAT_EQ(hint_->getPointer()->getRotation(), 60.0f);
  EXPECT_FLOAT_EQ(hint_->getPointer()->getScaleX(), AverageDesignScale());
  EXPECT_FALSE(hint_->getTapPointer()->isVisible());
  EXPECT_EQ(hint_->getTapPointer()->getAnchorPoint(), engine::Vec2(0, 1));
  EXPECT_EQ(hint_->getArrow()->getPosition(), kNearParkingPoint);
  EXPECT_EQ(hint_->getArrow()->getLocalZOrder(), 20);
  EXPECT_FLOAT_EQ(hint_->getArrow()->getScaleX(), 1.0f);
  EXPECT_EQ(hint_->getBobbingArrow()->getPosition(), kParkingPoint);
  EXPECT_FLOAT_EQ(hint_->getBobbingArrow()->getScaleX(), 1.875f);
  EXPECT_FLOAT_EQ(hint_->getBobbingArrow()->getScaleY(), 1.40625f);
  EXPECT_GT(hint_->getArrow()->getContentSize().width, 0);
}

// The row index is the direction: 0 to 7 move 15 units along an axis or a diagonal, while 8 and -1
// leave the arrow on its spot.
TEST_F(HintTest, ArrowBobsInItsDirectionAfterTheDelay) {
  const engine::Vec2 offsets[] = {{0, -15}, {0, 15},   {15, 0},   {-15, 0}, {-15, -15},
                                  {15, 15}, {15, -15}, {-15, 15}, {0, 0},   {0, 0}};
  const engine::Vec2 spot(400, 300);
  for (int direction = 0; direction < 10; ++direction) {
    // Index 9 stands for -1 here, so the last row of the table covers a negative direction.
    int asked = direction == 9 ? -1 : direction;
    hint_->ShowArrowHint(spot, 30.0f, 0.5f, asked);
    EXPECT_FLOAT_EQ(hint_->getArrow()->getRotation(), 30.0f);
    h_.stepFrames(24);  // 0.4 s: still waiting
    EXPECT_EQ(hint_->getArrow()->getPosition(), kNearParkingPoint);
    // With the 0.5 s delay over at frame 30, the 0.5 s move out ends at frame 60 and the move back
    // at frame 90.
    h_.stepFrames(36);  // 1.0 s: the first move is done
    ExpectNear(hint_->getArrow()->getPosition(), spot + offsets[direction]);
    h_.stepFrames(30);  // and back
    ExpectNear(hint_->getArrow()->getPosition(), spot);
    EXPECT_EQ(hint_->getArrow()->getNumberOfRunningActions(), 1u);
    // Parks the arrow again; the next round's check during the delay expects it at
    // kNearParkingPoint.
    hint_->HideHint();
  }
}

// Several hints are started together so that one HideHint has to stop them all. The parking places
// differ: the arrow and the rotate mark go to kNearParkingPoint, the pointer and the circle mark
// to (10000, 100000).
TEST_F(HintTest, HideHintParksEverySpriteButTheBobbingArrow) {
  hint_->ShowTapHintArrow({200, 200}, 0, 0);
  hint_->TwoWayHintAnimation(0, 10, 10, 300, 300, 5, 1);
  hint_->ShowRotateHint({50, 50}, 0, 0);
  hint_->Show_NewArrow_Hint({60, 60}, 1);
  h_.runFor(0.5);
  hint_->HideHint();
  EXPECT_EQ(hint_->getArrow()->getPosition(), kNearParkingPoint);
  EXPECT_EQ(hint_->getArrow()->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
  EXPECT_EQ(hint_->getArrow()->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(hint_->getPointer()->getPosition(), engine::Vec2(10000, 100000));
  EXPECT_EQ(hint_->getPointer()->getOpacity(), 0);
  EXPECT_EQ(hint_->getPointer()->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(hint_->getCircleMark()->getPosition(), engine::Vec2(10000, 100000));
  EXPECT_EQ(hint_->getRotateMark()->getPosition(), kNearParkingPoint);
  EXPECT_EQ(hint_->getRotateMark()->getNumberOfRunningActions(), 0u);
  // The bobbing arrow keeps its action through HideHint and needs its own hide call.
  EXPECT_EQ(hint_->getBobbingArrow()->getNumberOfRunningActions(), 1u);
  hint_->Hide_NewArrow_Hint();
  EXPECT_EQ(hint_->getBobbingArrow()->getOpacity(), 0);
}

// The hide comes at 0.5 s and the check at 1.5 s, past the end of the 1 s delay, when a surviving
// action would have shown the arrow.
TEST_F(HintTest, HideDuringTheTapArrowsDelayLeavesItInvisible) {
  hint_->ShowTapHintArrow({200, 200}, 0, 1.0f);
  h_.runFor(0.5);
  hint_->HideHint();
  h_.runFor(1.0);
  EXPECT_FALSE(hint_->getArrow()->isVisible());
}

// One running action proves that the first bob was stopped, not joined. Direction 1 adds 15 to y,
// so after 30 frames the arrow is at 500 + 15 = 515.
TEST_F(HintTest, SecondShowReplacesTheFirst) {
  hint_->ShowArrowHint({100, 100}, 0, 0, 0);
  hint_->ShowArrowHint({500, 500}, 0, 0, 1);
  EXPECT_EQ(hint_->getArrow()->getNumberOfRunningActions(), 1u);
  h_.stepFrames(30);
  ExpectNear(hint_->getArrow()->getPosition(), {500, 515});
}

TEST_F(HintTest, OneWayHintParksThePointerAndTwoWayRestsAtTheStart) {
  hint_->OneWayHintAnimation2(0, 100, 100, 400, 100, 2, 1);
  EXPECT_TRUE(hint_->getPointer()->isFlippedY());
  EXPECT_EQ(hint_->getPointer()->getAnchorPoint(), engine::Vec2(0.4f, 1));
  h_.runFor(1.0);
  EXPECT_EQ(hint_->getPointer()->getOpacity(), 255);
  h_.runFor(2.5);
  EXPECT_EQ(hint_->getPointer()->getPosition(), kNearParkingPoint);

  hint_->TwoWayHintAnimation(0, 10, 20, 300, 300, 2, 1);
  // Two rounds, there and back at 1 s each way, take 4 s; the extra 0.1 s lets the last action
  // finish.
  h_.runFor(4.1);
  EXPECT_EQ(hint_->getPointer()->getPosition(), engine::Vec2(10, 20));
  EXPECT_TRUE(hint_->getPointer()->isVisible());
  EXPECT_EQ(hint_->getPointer()->getOpacity(), 255);
  // The one-way hint's flip and anchor stay.
  EXPECT_TRUE(hint_->getPointer()->isFlippedY());
  EXPECT_EQ(hint_->getPointer()->getNumberOfRunningActions(), 0u);
}

// The two hints end in different places: the two-way one rests at its start, the round one is
// parked.
TEST_F(HintTest, ZeroSecondRoundsEndAtOnceInsteadOfHoldingUpTheFrame) {
  // An int travel time of 0 with the farms' endless count: every round has no length.
  hint_->TwoWayHintAnimation(0, 10, 20, 300, 300, -1, 0);
  h_.stepFrames(3);
  EXPECT_EQ(hint_->getPointer()->getPosition(), engine::Vec2(10, 20));
  EXPECT_EQ(hint_->getPointer()->getNumberOfRunningActions(), 0u);

  hint_->RoundHintContinue(0, 100, 100, -1, 50, 0);
  h_.stepFrames(3);
  EXPECT_EQ(hint_->getPointer()->getPosition(), kNearParkingPoint);
}

}  // namespace
