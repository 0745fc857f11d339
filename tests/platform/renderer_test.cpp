/*
 * Renders small scenes of plain-coloured pictures into an offscreen SDL target and judges them by
 * the pixels read back or by the renderer's command and batch counts. The fixture hands the back
 * end to the renderer but keeps a raw pointer for reading frames, so pictures are written first,
 * then sprites added, then the scene rendered, then pixels probed. The last two tests do without
 * the fixture: one renders with no back end, the other follows each back end's own copies of
 * textures.
 */
#include <gtest/gtest.h>

#include "platform/engine/renderer.h"
#include "platform/engine/scene.h"
#include "platform/engine/sdl_render_backend.h"
#include "platform/engine/sprite.h"
#include "platform/engine/texture_cache.h"
#include "tests/harness/harness.h"
#include "tests/platform/drawing_fixtures.h"

using drawing_test::kBlue;
using drawing_test::kGreen;
using drawing_test::kRed;
using drawing_test::kWhite;
using engine::Color4B;
using engine::Renderer;
using engine::Scene;
using engine::SdlRenderBackend;
using engine::Size;
using engine::Sprite;

namespace {

// A 64 x 48 pixel offscreen target showing a 32 x 24 design space: every design unit is 2 x 2.
class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto backend = SdlRenderBackend::createOffscreen(64, 48);
    ASSERT_NE(backend, nullptr);
    // Taken before the move below empties `backend`; the renderer then owns the object, so this
    // pointer is good only while renderer_ lives.
    sdl_ = backend.get();
    renderer_ = std::make_unique<Renderer>(std::move(backend));
    scene_ = Scene::create();
    scene_->setContentSize(kDesign);
  }
  void TearDown() override {
    renderer_.reset();
    engine::TextureCache::instance().removeAllTextures();
  }
  // The frame pixel at design point (x, y), y up.
  Color4B probe(float x, float y) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(sdl_->readPixels(rgba, w, h));
    int px = static_cast<int>(x * w / kDesign.width);
    // Pixel rows run downwards while design y runs up, hence the subtraction: design (2, 2)
    // becomes pixel (4, 44). A probe needs x below 32 and y above 0, since y = 0 would give row
    // 48, one past the last.
    int py = static_cast<int>(h - y * h / kDesign.height);
    const uint8_t* p = &rgba[(static_cast<size_t>(py) * w + px) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  Sprite* add(const std::string& file, float x, float y) {
    Sprite* sprite = Sprite::create(file);
    sprite->setPosition(x, y);
    scene_->addChild(sprite);
    return sprite;
  }
  void render() { renderer_->render(scene_.get(), kDesign); }

  static constexpr Size kDesign{32, 24};
  // Declared first so that it is destroyed last, after the scene, the renderer and the picture
  // folder.
  harness::Harness harness_;
  drawing_test::PictureFolder pictures_;
  SdlRenderBackend* sdl_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  engine::RefPtr<Scene> scene_;
};

TEST_F(RendererTest, StretchesDesignSpaceAndDrawsAtTheRightPlaces) {
  pictures_.write("red.png", 8, 8, kRed);
  pictures_.write("blue.png", 8, 8, kBlue);
  add("red.png", 4, 4);     // covers design (0..8, 0..8): the lower left
  add("blue.png", 28, 20);  // covers (24..32, 16..24): the upper right
  render();
  EXPECT_EQ(probe(2, 2), kRed);
  EXPECT_EQ(probe(30, 22), kBlue);
  EXPECT_EQ(probe(16, 12), Color4B(0, 0, 0, 255));
  // Would be red if the frame came out upside down, as the red square would then sit in the upper
  // left.
  EXPECT_EQ(probe(2, 22), Color4B(0, 0, 0, 255));
}

TEST_F(RendererTest, GlobalZBeatsTreeOrderAndTreeOrderIsStable) {
  pictures_.write("red.png", 8, 8, kRed);
  pictures_.write("green.png", 8, 8, kGreen);
  pictures_.write("blue.png", 8, 8, kBlue);
  Sprite* red = add("red.png", 16, 12);
  add("green.png", 16, 12);
  add("blue.png", 20, 12);
  // Red covers x 12..20 and blue 16..24, so x = 19 lies in both and x = 23 in blue alone.
  red->setGlobalZOrder(1);
  render();
  EXPECT_EQ(probe(14, 12), kRed);   // red over green though added first
  EXPECT_EQ(probe(19, 12), kRed);   // and over blue, added last
  EXPECT_EQ(probe(23, 12), kBlue);  // blue over nothing
}

TEST_F(RendererTest, ColourOpacityFlipAndRotationReachThePixels) {
  pictures_.write("split.png", 8, 8, kRed, kGreen);
  pictures_.write("white.png", 8, 8, kWhite);
  Sprite* flipped = add("split.png", 4, 4);
  flipped->setFlippedX(true);
  Sprite* faint = add("white.png", 28, 4);
  faint->setOpacity(128);
  Sprite* tinted = add("white.png", 16, 20);
  tinted->setColor({0, 0, 255});
  Sprite* turned = add("split.png", 16, 8);
  turned->setRotation(180);
  render();
  EXPECT_EQ(probe(1, 4), kGreen);
  EXPECT_EQ(probe(7, 4), kRed);
  Color4B grey = probe(28, 4);
  // White at opacity 128 over the black background gives 255 * 128 / 255 = 128; the margin of 2
  // allows for rounding in the blend.
  EXPECT_NEAR(grey.r, 128, 2);
  EXPECT_EQ(probe(16, 20), kBlue);
  // The unturned picture is red on the left and green on the right, so half a turn, like the flip
  // above, swaps the two.
  EXPECT_EQ(probe(13, 8), kGreen);
  EXPECT_EQ(probe(19, 8), kRed);
}

TEST_F(RendererTest, BatchesNeighboursWithOneTexture) {
  pictures_.write("red.png", 2, 2, kRed);
  pictures_.write("blue.png", 2, 2, kBlue);
  // Centres at x = 2, 5, 8, 11 and 14 put the five red sprites next to each other in drawing
  // order; the change to the blue texture then starts the second batch.
  for (int i = 0; i < 5; ++i) add("red.png", 2.0f + i * 3, 4);
  add("blue.png", 20, 20);
  render();
  EXPECT_EQ(renderer_->lastFrameCommands(), 6u);
  EXPECT_EQ(renderer_->lastFrameBatches(), 2u);
}

TEST_F(RendererTest, SavesTheFrameAsPng) {
  pictures_.write("red.png", 8, 8, kRed);
  add("red.png", 4, 4);
  render();
  std::string out = pictures_.path("frame.png");
  ASSERT_TRUE(sdl_->savePNG(out));
  engine::Texture* saved = engine::Texture::createFromFile(out);
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->getPixelsWide(), 64);
  // Red fills pixel columns 0..15 and rows 32..47 counted from the top, so finding it at row 46
  // also shows that the file was saved the right way up.
  EXPECT_EQ(saved->pixelAt(2, 46), drawing_test::packed(kRed));
}

TEST(NullRenderer, WalksTheTreeWithoutABackEnd) {
  harness::Harness harness;
  Renderer renderer(nullptr);
  engine::RefPtr<Scene> scene(Scene::create());
  engine::RefPtr<engine::Texture> texture(engine::Texture::createWithPixels(1, 1, {1, 2, 3, 4}));
  scene->addChild(Sprite::createWithTexture(texture.get()));
  renderer.render(scene.get(), {10, 10});
  // The sprite is still counted as a command though there is nothing to draw it with.
  EXPECT_EQ(renderer.lastFrameCommands(), 1u);
}

TEST(SdlRenderBackendCopies, EachTexturesCopyGoesWithItAndARendererMayGoFirst) {
  harness::Harness harness;
  auto first = SdlRenderBackend::createOffscreen(8, 8);
  auto second = SdlRenderBackend::createOffscreen(8, 8);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  engine::RefPtr<engine::Texture> kept(engine::Texture::createWithPixels(1, 1, {255, 0, 0, 255}));
  engine::RefPtr<engine::Texture> dropped(
      engine::Texture::createWithPixels(1, 1, {0, 0, 255, 255}));
  engine::AutoreleasePool::drain();  // the RefPtrs hold the only references
  for (SdlRenderBackend* backend : {first.get(), second.get()}) {
    ASSERT_NE(backend->copyOf(*kept), nullptr);
    ASSERT_NE(backend->copyOf(*dropped), nullptr);
    // Asking again returns the copy already made, so each back end holds two copies after this
    // loop, one for each texture.
    EXPECT_EQ(backend->copyOf(*kept), backend->copyOf(*kept));
  }
  EXPECT_NE(first->copyOf(*kept), second->copyOf(*kept));
  // Releases the last reference, which destroys the texture; both back ends must then drop their
  // copy of it, going from two to one.
  dropped.reset();
  EXPECT_EQ(first->textureCopies(), 1u);
  EXPECT_EQ(second->textureCopies(), 1u);
  // A renderer gone before its textures leaves them nothing to tell it (the sanitizer build
  // catches a copy destroyed twice or a renderer told after it went).
  first.reset();
  kept.reset();
  EXPECT_EQ(second->textureCopies(), 0u);
}

}  // namespace
