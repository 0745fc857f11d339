#include <gtest/gtest.h>

#include "platform/engine/picture_stand_in.h"
#include "platform/engine/sprite.h"
#include "platform/engine/texture_cache.h"
#include "tests/harness/harness.h"
#include "tests/platform/drawing_fixtures.h"

using drawing_test::kBlue;
using drawing_test::kRed;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

class SpriteTest : public ::testing::Test {
 protected:
  void TearDown() override { engine::TextureCache::instance().removeAllTextures(); }
  harness::Harness harness_;
  drawing_test::PictureFolder pictures_;
};

TEST_F(SpriteTest, EmptySpriteHasNoSize) {
  Sprite* sprite = Sprite::create();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getContentSize(), Size());
  EXPECT_EQ(sprite->getTexture(), nullptr);
}

TEST_F(SpriteTest, NewPictureMovesTheHitBox) {
  pictures_.write("small.png", 10, 20, kRed);
  pictures_.write("wide.png", 40, 8, kBlue);
  Sprite* sprite = Sprite::create("small.png");
  ASSERT_NE(sprite, nullptr);
  sprite->setPosition(100, 100);
  EXPECT_EQ(sprite->getBoundingBox(), Rect(95, 90, 10, 20));
  EXPECT_FALSE(sprite->getBoundingBox().containsPoint(Vec2(115, 101)));

  sprite->setSpriteFrame("wide.png");
  EXPECT_EQ(sprite->getContentSize(), Size(40, 8));
  EXPECT_EQ(sprite->getBoundingBox(), Rect(80, 96, 40, 8));
  EXPECT_TRUE(sprite->getBoundingBox().containsPoint(Vec2(115, 101)));

  // A missing picture's stand-in keeps a box to tap.
  sprite->setTexture("missing.png");
  ASSERT_NE(sprite->getTexture(), nullptr);
  EXPECT_EQ(sprite->getContentSize(), Size(engine::kStandInSide, engine::kStandInSide));
}

TEST_F(SpriteTest, TextureRectGivesTheContentSize) {
  pictures_.write("sheet.png", 16, 16, kRed);
  engine::Texture* texture = engine::TextureCache::instance().addImage("sheet.png");
  Sprite* sprite = Sprite::createWithTexture(texture, Rect(4, 4, 6, 3));
  ASSERT_NE(sprite, nullptr);
  // The size comes from the rectangle, not from the 16 by 16 texture.
  EXPECT_EQ(sprite->getContentSize(), Size(6, 3));
  EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(sprite->getBlendFunc(), engine::BlendFunc::alphaNonPremultiplied());
}

}  // namespace
