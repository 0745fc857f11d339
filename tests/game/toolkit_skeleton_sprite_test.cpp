/*
 * Checks that a sprite placed on a skeleton follows a named bone, and that it stops when told to,
 * when the bone is unknown or when it leaves the skeleton. SetUp puts the fixture skeleton in a
 * running scene, and each step gives the sprite a chance to copy the bone's pose. Where following
 * should not happen, a test sets a position by hand and expects it to survive the frames.
 */
#include <gtest/gtest.h>

#include "game/foundation/skeleton_sprite.h"
#include "platform/engine/director.h"
#include "platform/engine/picture_stand_in.h"
#include "platform/engine/scene.h"
#include "tests/game/toolkit_test_support.h"
#include "tests/harness/harness.h"

namespace {

class SkeletonSpriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SkeletonDataCache::resetAtStartUp();
    scene_ = engine::Scene::create();
    taps_ = toolkit_test::TapFixture();
    // A fatal failure in SetUp keeps the test body from running with a null skeleton.
    ASSERT_NE(taps_, nullptr);
    scene_->addChild(taps_);
    engine::Director::instance().runWithScene(scene_);
    h_.step();
  }

  harness::Harness h_;
  toolkit_test::AssetPackPath pack_;
  engine::Scene* scene_ = nullptr;
  // Held by the scene, not by this fixture, so it must not be used after its removal.
  skeleton::SkeletonAnimation* taps_ = nullptr;
};

TEST_F(SkeletonSpriteTest, FollowsItsBoneWithOffsets) {
  SkeletonSprite* sprite = SkeletonSprite::create("Arrow_Hint.png", taps_);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getParent(), taps_);
  EXPECT_EQ(sprite->GetTrack(), 0);
  sprite->AttachBone("hand", 5, -5, 0.5f, 0.25f, 10);
  ASSERT_NE(sprite->GetBone(), nullptr);
  h_.step();
  // Read after the step, so that it is the same pose the sprite has just followed.
  engine::Vec2 bone = taps_->getBonePosition(*sprite->GetBone());
  EXPECT_FLOAT_EQ(sprite->getPositionX(), bone.x + 5);
  EXPECT_FLOAT_EQ(sprite->getPositionY(), bone.y - 5);
  // Scales cross over: x follows the bone's y scale.
  EXPECT_FLOAT_EQ(sprite->getScaleX(), 1.25f);
  EXPECT_FLOAT_EQ(sprite->getScaleY(), 1.5f);
  // The bone's angle is subtracted: at 30 degrees the sprite would stand at 10 - 30 = -20.
  EXPECT_FLOAT_EQ(sprite->getRotation(), 10.0f - sprite->GetBone()->rotation);

  sprite->CanUpdatePosition(false);
  sprite->setPosition(1, 1);
  h_.step();
  EXPECT_EQ(sprite->getPosition(), engine::Vec2(1, 1));
}

TEST_F(SkeletonSpriteTest, UnknownBoneAttachesNothing) {
  SkeletonSprite* sprite = SkeletonSprite::create("Arrow_Hint.png", taps_);
  ASSERT_NE(sprite, nullptr);
  sprite->setPosition(7, 8);
  sprite->AttachBone("no_such_bone", 5, 5);
  EXPECT_EQ(sprite->GetBone(), nullptr);
  h_.stepFrames(3);
  EXPECT_EQ(sprite->getPosition(), engine::Vec2(7, 8));
  EXPECT_FLOAT_EQ(sprite->getScaleX(), 1.0f);
}

TEST_F(SkeletonSpriteTest, LeftItsSkeletonItStopsFollowing) {
  SkeletonSprite* sprite = SkeletonSprite::create("Arrow_Hint.png", taps_);
  sprite->AttachBone("hand");
  // Removal drops the parent's hold, so this one keeps the sprite alive until the scene takes it.
  sprite->retain();
  sprite->removeFromParentAndCleanup(false);
  scene_->addChild(sprite);
  sprite->release();
  sprite->setPosition(7, 8);
  taps_->removeFromParent();  // the skeleton is gone
  h_.stepFrames(2);
  // The bone belonged to the removed skeleton, so a kept pointer would dangle.
  EXPECT_EQ(sprite->GetBone(), nullptr);
  EXPECT_EQ(sprite->getPosition(), engine::Vec2(7, 8));
}

TEST_F(SkeletonSpriteTest, MissingPictureGivesAStandInAndNoSkeletonGivesNull) {
  SkeletonSprite* standIn = SkeletonSprite::create("No_Such_Picture.png", taps_);
  ASSERT_NE(standIn, nullptr);
  EXPECT_EQ(standIn->getContentSize().width, engine::kStandInSide);
  EXPECT_EQ(SkeletonSprite::create("Arrow_Hint.png", nullptr), nullptr);
}

}  // namespace
