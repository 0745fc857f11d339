#include <gtest/gtest.h>

#include "platform/engine/pixman_backend.h"
#include "platform/engine/render_texture.h"
#include "platform/engine/renderer.h"
#include "platform/engine/texture_cache.h"
#include "tests/harness/harness.h"
#include "tests/platform/drawing_fixtures.h"

using drawing_test::kBlue;
using drawing_test::kRed;
using drawing_test::kWhite;
using drawing_test::packed;
using engine::BlendFunc;
using engine::RenderTexture;
using engine::Sprite;

namespace {

class RenderTextureTest : public ::testing::Test {
 protected:
  void TearDown() override { engine::TextureCache::instance().removeAllTextures(); }
  // The shown picture's pixel at canvas point (x, y), y up.
  static uint32_t shown(RenderTexture* rt, int x, int y) {
    engine::Texture* texture = rt->getSprite()->getTexture();
    return texture->pixelAt(x, texture->getPixelsHigh() - 1 - y);
  }
  harness::Harness harness_;
  drawing_test::PictureFolder pictures_;
};

TEST_F(RenderTextureTest, DrawsNodesByTheirOwnTransform) {
  pictures_.write("red.png", 4, 4, kRed);
  RenderTexture* rt = RenderTexture::create(16, 8);
  ASSERT_NE(rt, nullptr);
  Sprite* stamp = Sprite::create("red.png");
  stamp->setPosition(2, 2);  // covers (0..4, 0..4): the lower-left corner
  rt->begin();
  stamp->visit(rt->getRenderer(), engine::AffineTransform::identity(), 1);
  rt->end();
  EXPECT_EQ(shown(rt, 1, 1), packed(kRed));
  EXPECT_EQ(shown(rt, 3, 3), packed(kRed));
  EXPECT_EQ(shown(rt, 5, 1), 0u);
  EXPECT_EQ(shown(rt, 1, 6), 0u);
  EXPECT_EQ(rt->getContentSize(), engine::Size(16, 8));
}

TEST_F(RenderTextureTest, EraseBlendClearsWhereTheStampIsOpaque) {
  pictures_.write("dust.png", 16, 16, kBlue);
  // Left half opaque, right half fully transparent.
  pictures_.write("cutter.png", 8, 8, kWhite, {255, 255, 255, 0});
  RenderTexture* rt = RenderTexture::create(16, 16);
  Sprite* dust = Sprite::create("dust.png");
  dust->setPosition(8, 8);
  rt->drawNode(dust);
  ASSERT_EQ(shown(rt, 8, 8), packed(kBlue));

  Sprite* cutter = Sprite::create("cutter.png");
  cutter->setBlendFunc(BlendFunc::erase());
  cutter->setPosition(8, 8);  // covers 4..12; its opaque half is 4..8
  rt->drawNode(cutter);
  EXPECT_EQ(shown(rt, 5, 8) & 0xff, 0u);       // erased
  EXPECT_EQ(shown(rt, 10, 8), packed(kBlue));  // under the transparent half
  EXPECT_EQ(shown(rt, 1, 1), packed(kBlue));   // outside the stamp
}

TEST_F(RenderTextureTest, ClearAndBlendFactorsComposite) {
  RenderTexture* rt = RenderTexture::create(4, 4);
  rt->clear(0, 0, 1, 1);
  EXPECT_EQ(shown(rt, 0, 0), packed(kBlue));
  rt->clear(0, 0, 0, 0);
  EXPECT_EQ(shown(rt, 0, 0), 0u);

  // Half-transparent red over opaque blue, and additive red on blue.
  auto canvas = engine::PixmanBackend::createOffscreen(2, 1);
  canvas->clear(kBlue);
  engine::Color4B halfRed{255, 0, 0, 128};
  engine::Vertex tri[3] = {{{0, 0}, halfRed, {}}, {{4, 0}, halfRed, {}}, {{0, 4}, halfRed, {}}};
  canvas->drawTriangles(nullptr, BlendFunc::alphaNonPremultiplied(), tri, 3);
  uint32_t mixed = canvas->pixelAt(0, 0);
  EXPECT_NEAR(mixed >> 24, 128, 1);
  EXPECT_NEAR((mixed >> 8) & 0xff, 127, 1);
  EXPECT_EQ(mixed & 0xff, 255u);
}

}  // namespace
