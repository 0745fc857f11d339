/*
 * Draws sprites into render textures and reads single pixels back to check placement, erasing,
 * clearing and redrawing. Most tests read the picture's own texture; the last shows it through an
 * SDL renderer and reads that canvas instead. Each test writes the image files it needs before
 * creating sprites from them.
 */
#include <gtest/gtest.h>

#include "platform/engine/render_texture.h"
#include "platform/engine/renderer.h"
#include "platform/engine/sdl_render_backend.h"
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
  // The texture cache is shared by the whole process, so it is emptied to keep one test's pictures
  // from reaching the next.
  void TearDown() override { engine::TextureCache::instance().removeAllTextures(); }
  // The shown picture's pixel at canvas point (x, y), y up.
  static uint32_t shown(RenderTexture* rt, int x, int y) {
    engine::Texture* texture = rt->getSprite()->getTexture();
    // Texture rows run from the top, so y is flipped: in a picture 8 high, y 1 reads row 6.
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
  // The visit has to fall between begin and end, with the render texture's own renderer, for the
  // stamp to land in its picture.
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
  // Erasing goes by the stamp's alpha: where it is 255 the picture's alpha drops to 0, and where
  // it is 0 the blue stays.
  cutter->setBlendFunc(BlendFunc::erase());
  cutter->setPosition(8, 8);  // covers 4..12; its opaque half is 4..8
  rt->drawNode(cutter);
  EXPECT_EQ(shown(rt, 5, 8) & 0xff, 0u);       // erased
  EXPECT_EQ(shown(rt, 10, 8), packed(kBlue));  // under the transparent half
  EXPECT_EQ(shown(rt, 1, 1), packed(kBlue));   // outside the stamp
}

TEST_F(RenderTextureTest, ClearFillsThePicture) {
  RenderTexture* rt = RenderTexture::create(4, 4);
  rt->clear(0, 0, 1, 1);
  EXPECT_EQ(shown(rt, 0, 0), packed(kBlue));
  rt->clear(0, 0, 0, 0);
  EXPECT_EQ(shown(rt, 0, 0), 0u);
}

TEST_F(RenderTextureTest, TheSdlRenderersCopyFollowsThePicture) {
  auto backend = engine::SdlRenderBackend::createOffscreen(4, 4);
  ASSERT_NE(backend, nullptr);
  engine::SdlRenderBackend* sdl = backend.get();
  engine::Renderer renderer(std::move(backend));
  RenderTexture* rt = RenderTexture::create(4, 4);
  rt->setPosition(2, 2);
  // Renders a frame and reads the pixel at column 2, row 2; with w at 4 and four bytes a pixel, it
  // starts at byte 40.
  auto centre = [&] {
    renderer.render(rt, {4, 4});
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    sdl->readPixels(rgba, w, h);
    return engine::Color4B(rgba[(2 * w + 2) * 4], rgba[(2 * w + 2) * 4 + 1],
                           rgba[(2 * w + 2) * 4 + 2], rgba[(2 * w + 2) * 4 + 3]);
  };
  rt->clear(kRed);
  // This first frame matters: the SDL renderer has now drawn the red picture, so the blue below
  // appears only if the later change reaches it too.
  EXPECT_EQ(centre(), kRed);
  Sprite* stamp = Sprite::create(pictures_.write("blue.png", 4, 4, kBlue));
  stamp->setPosition(2, 2);
  rt->drawNode(stamp);
  EXPECT_EQ(centre(), kBlue);
}

}  // namespace
