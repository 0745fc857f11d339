/*
 * Plays frame animations on a sprite and checks which picture and content size it shows as time
 * passes. The fixture writes three small pictures of different sizes, puts a sprite with the first
 * one in a running scene and steps a frame before each test. The tests compare texture pointers
 * with what the texture cache returns for a file name, so the sprite and the cache have to share
 * one texture per file.
 */
#include <gtest/gtest.h>

#include "platform/engine/animate.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite.h"
#include "platform/engine/texture_cache.h"
#include "tests/harness/harness.h"
#include "tests/platform/drawing_fixtures.h"

using drawing_test::kBlue;
using drawing_test::kGreen;
using drawing_test::kRed;
using engine::Animate;
using engine::Animation;
using engine::Sprite;
using engine::TextureCache;

namespace {

class AnimateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pictures_.write("start.png", 2, 2, kRed);
    pictures_.write("f1.png", 4, 4, kGreen);
    pictures_.write("f2.png", 6, 6, kBlue);
    scene_ = engine::Scene::create();
    sprite_ = Sprite::create("start.png");
    scene_->addChild(sprite_);
    engine::Director::instance().runWithScene(scene_.get());
    harness_.step();
  }
  // The cache is shared by the whole process, so it is emptied to keep later tests from finding
  // these textures under the same names.
  void TearDown() override { TextureCache::instance().removeAllTextures(); }
  engine::Texture* picture(const char* name) { return TextureCache::instance().addImage(name); }
  harness::Harness harness_;
  drawing_test::PictureFolder pictures_;
  engine::RefPtr<engine::Scene> scene_;
  Sprite* sprite_ = nullptr;
};

TEST_F(AnimateTest, ShowsEachFrameAtItsTimeAndKeepsTheLast) {
  Animation* animation = Animation::createWithFiles({"f1.png", "f2.png"}, 0.1f);
  EXPECT_FLOAT_EQ(animation->getDuration(), 0.2f);
  sprite_->runAction(Animate::create(animation));
  harness_.step();
  EXPECT_EQ(sprite_->getTexture(), picture("f1.png"));
  EXPECT_EQ(sprite_->getContentSize(), engine::Size(4, 4));
  // One frame of the first 0.1 s is already used, so another 0.1 s leads safely past the change to
  // the second picture.
  harness_.runUntil(harness_.time() + 0.1);
  EXPECT_EQ(sprite_->getTexture(), picture("f2.png"));
  harness_.runFor(0.2);
  EXPECT_EQ(sprite_->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(sprite_->getTexture(), picture("f2.png"));
}

// By default the last frame stays, as the test above shows. With the option set, both the first
// texture and its size of 2 x 2 must come back once the 0.2 s are over.
TEST_F(AnimateTest, RestoresTheOriginalPictureWhenAsked) {
  Animation* animation = Animation::createWithFiles({"f1.png", "f2.png"}, 0.1f);
  animation->setRestoreOriginalFrame(true);
  sprite_->runAction(Animate::create(animation));
  harness_.runFor(0.1);
  // Proves that the animation did change the picture; otherwise the check after it would pass
  // without any restoring.
  EXPECT_NE(sprite_->getTexture(), picture("start.png"));
  harness_.runFor(0.3);
  EXPECT_EQ(sprite_->getTexture(), picture("start.png"));
  EXPECT_EQ(sprite_->getContentSize(), engine::Size(2, 2));
  EXPECT_EQ(Animate::create(nullptr), nullptr);
}

}  // namespace
