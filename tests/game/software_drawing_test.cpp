// The pixman back end against SDL's software renderer on the same frames of the real game and on
// an erase in a render texture.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/activities/corn_view.h"
#include "game/foundation/game_state.h"
#include "game/foundation/scene_replacement.h"
#include "game/shell/introduction_screen.h"
#include "platform/engine/director.h"
#include "platform/engine/files.h"
#include "platform/engine/layer.h"
#include "platform/engine/pixman_backend.h"
#include "platform/engine/png_writer.h"
#include "platform/engine/render_texture.h"
#include "platform/engine/renderer.h"
#include "platform/engine/scene.h"
#include "platform/engine/sdl_render_backend.h"
#include "platform/engine/sprite.h"
#include "platform/engine/texture_cache.h"
#include "platform/engine/view.h"
#include "tests/harness/harness.h"
#include "tests/harness/shell_tour.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;
// SDL picks the nearest texel where pixman filters, and rounds its edges its own way: a pixel
// passes when each channel is within kTolerance of the range SDL draws within kReach pixels of
// it, and a frame passes with at most one pixel in 5,000 off (thin strokes that SDL's sampling
// skips).
constexpr int kTolerance = 6;
constexpr int kReach = 2;
constexpr int kMostOff = kWidth * kHeight / 5000;

struct Picture {
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
};

Picture drawWithPixman(engine::Scene* scene) {
  auto backend = engine::PixmanBackend::createOffscreen(kWidth, kHeight);
  engine::PixmanBackend* pixman = backend.get();
  engine::Renderer renderer(std::move(backend));
  renderer.render(scene, engine::Director::instance().getWinSize());
  return {pixman->readPixels(), kWidth, kHeight};
}

Picture drawWithSdl(engine::Scene* scene) {
  auto backend = engine::SdlRenderBackend::createOffscreen(kWidth, kHeight);
  engine::SdlRenderBackend* sdl = backend.get();
  engine::Renderer renderer(std::move(backend));
  renderer.render(scene, engine::Director::instance().getWinSize());
  Picture picture;
  sdl->readPixels(picture.rgba, picture.width, picture.height);
  return picture;
}

// The lowest and the highest value of each byte of `picture` within kReach pixels of it, the
// window cut at the borders: a row pass, then a column pass (plain loops, quick in a debug build).
void spread(const Picture& picture, std::vector<uint8_t>& lo, std::vector<uint8_t>& hi) {
  const int w = picture.width, h = picture.height, stride = w * 4;
  std::vector<uint8_t> rowLo(picture.rgba.size()), rowHi(picture.rgba.size());
  lo.resize(picture.rgba.size());
  hi.resize(picture.rgba.size());
  const uint8_t* in = picture.rgba.data();
  uint8_t *rl = rowLo.data(), *rh = rowHi.data(), *outLo = lo.data(), *outHi = hi.data();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int first = x - kReach < 0 ? 0 : x - kReach, last = x + kReach >= w ? w - 1 : x + kReach;
      for (int c = 0; c < 4; ++c) {
        const uint8_t* p = in + y * stride + c;
        uint8_t low = 255, high = 0;
        for (int n = first; n <= last; ++n) {
          uint8_t v = p[n * 4];
          low = v < low ? v : low;
          high = v > high ? v : high;
        }
        rl[y * stride + x * 4 + c] = low;
        rh[y * stride + x * 4 + c] = high;
      }
    }
  }
  for (int y = 0; y < h; ++y) {
    int first = y - kReach < 0 ? 0 : y - kReach, last = y + kReach >= h ? h - 1 : y + kReach;
    for (int i = 0; i < stride; ++i) {
      uint8_t low = 255, high = 0;
      for (int n = first; n <= last; ++n) {
        uint8_t l = rl[n * stride + i], u = rh[n * stride + i];
        low = l < low ? l : low;
        high = u > high ? u : high;
      }
      outLo[y * stride + i] = low;
      outHi[y * stride + i] = high;
    }
  }
}

// The pixels of `ours` off the reference as above, painted magenta in `marked`.
int pixelsOff(const Picture& ours, const Picture& reference, std::vector<uint8_t>& marked) {
  std::vector<uint8_t> lo, hi;
  spread(reference, lo, hi);
  marked = ours.rgba;
  int off = 0;
  const uint8_t *v = ours.rgba.data(), *low = lo.data(), *high = hi.data();
  for (size_t pixel = 0; pixel < ours.rgba.size(); pixel += 4) {
    for (size_t i = pixel; i < pixel + 4; ++i) {
      if (v[i] + kTolerance < low[i] || v[i] > high[i] + kTolerance) {
        ++off;
        marked[pixel] = 255, marked[pixel + 1] = 0, marked[pixel + 2] = 255,
        marked[pixel + 3] = 255;
        break;
      }
    }
  }
  return off;
}

class SoftwareDrawingTest : public ::testing::Test {
 protected:
  void TearDown() override { engine::TextureCache::instance().removeAllTextures(); }

  // Draws the running scene with both back ends and compares them; on a mismatch both pictures
  // are left in the temporary folder.
  void expectSamePicture(const std::string& name) {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    ASSERT_NE(scene, nullptr) << name;
    Picture ours = drawWithPixman(scene), reference = drawWithSdl(scene);
    ASSERT_EQ(reference.width, kWidth);
    std::vector<uint8_t> marked;
    int off = pixelsOff(ours, reference, marked);
    EXPECT_LE(off, kMostOff) << name;
    if (off > kMostOff) {
      std::string base =
          (std::filesystem::temp_directory_path() / ("zen_drawing_" + name)).string();
      engine::writePng(base + "_pixman.png", ours.rgba, kWidth, kHeight);
      engine::writePng(base + "_sdl.png", reference.rgba, kWidth, kHeight);
      engine::writePng(base + "_off.png", marked, kWidth, kHeight);
      ADD_FAILURE() << "pictures in " << base << "_{pixman,sdl,off}.png";
    }
  }

  harness::Harness h_;
};

TEST_F(SoftwareDrawingTest, ShellScreensMatchTheSdlRenderer) {
  harness::ShellTour tour(h_, ZEN_ASSET_PACK_DIR);
  ASSERT_TRUE(tour.title());
  expectSamePicture("title");
  ASSERT_TRUE(tour.transition(0.25));
  expectSamePicture("transition");
  ASSERT_TRUE(tour.card());
  expectSamePicture("card");
  ASSERT_TRUE(tour.map());
  expectSamePicture("map");
}

TEST_F(SoftwareDrawingTest, AnEraseOnARenderTextureMatchesTheSdlRenderer) {
  // Opaque stripes painted into a render texture, then a turned, scaled cutter erases a hole
  // through them; the scene shows the picture scaled over a plain backdrop.
  auto stripe = [](uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> rgba(16 * 4 * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
      rgba[i] = r, rgba[i + 1] = g, rgba[i + 2] = b, rgba[i + 3] = 255;
    }
    return engine::Texture::createWithPixels(16, 4, rgba);
  };
  std::vector<uint8_t> disc(32 * 32 * 4);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      float dx = x - 15.5f, dy = y - 15.5f;
      disc[(y * 32 + x) * 4 + 3] = dx * dx + dy * dy < 15 * 15 ? 255 : 0;
    }
  }
  engine::RefPtr<engine::Scene> scene(engine::Scene::create());
  engine::Director::instance().getView()->setDesignResolutionSize(
      kWidth, kHeight, engine::ResolutionPolicy::ExactFit);
  engine::Sprite* backdrop = engine::Sprite::createWithTexture(stripe(40, 90, 160));
  backdrop->setAnchorPoint({0, 0});
  backdrop->setScale(64, 192);
  scene->addChild(backdrop);

  engine::RenderTexture* canvas = engine::RenderTexture::create(400, 300);
  ASSERT_NE(canvas, nullptr);
  canvas->clear(0, 0, 0, 0);
  for (int i = 0; i < 6; ++i) {
    engine::Sprite* paint = engine::Sprite::createWithTexture(
        stripe(static_cast<uint8_t>(200 - i * 30), static_cast<uint8_t>(60 + i * 30), 40));
    paint->setAnchorPoint({0, 0});
    paint->setPosition(0, i * 50.0f);
    paint->setScale(25, 12.5f);
    canvas->drawNode(paint);
  }
  engine::Sprite* cutter =
      engine::Sprite::createWithTexture(engine::Texture::createWithPixels(32, 32, disc));
  cutter->setBlendFunc(engine::BlendFunc::erase());
  cutter->setPosition(180, 140);
  cutter->setScale(4.5f, 3);
  cutter->setRotation(30);
  canvas->drawNode(cutter);
  canvas->setPosition(512, 384);
  canvas->setScale(1.6f, 1.3f);
  scene->addChild(canvas);

  engine::Director::instance().runWithScene(scene.get());
  h_.step();
  // The hole shows the backdrop through the picture.
  engine::Texture* picture = canvas->getSprite()->getTexture();
  EXPECT_EQ(picture->pixelAt(180, 300 - 140) & 0xff, 0u);
  EXPECT_EQ(picture->pixelAt(10, 290) & 0xff, 255u);
  expectSamePicture("erase");
}

TEST_F(SoftwareDrawingTest, TheCornFieldsRakedDustMatchesTheSdlRenderer) {
  // The farm's dust picture after one stroke of the rake: the band it wiped shows the soil through
  // the picture on both back ends.
  engine::Files::instance().setSearchPaths({ZEN_ASSET_PACK_DIR});
  engine::Director& director = engine::Director::instance();
  director.getView()->setDesignResolutionSize(kWidth, kHeight, engine::ResolutionPolicy::ExactFit);
  director.setSceneReplacer(ReplaceScene);
  WhichSubLevel[3] = 2;
  ReplaceScene(CornView::createScene());
  h_.step();
  auto* farm = dynamic_cast<CornView*>(director.getRunningScene()->getChildren().front());
  ASSERT_NE(farm, nullptr);
  engine::Sprite* skip = farm->getIntroduction()->getSkip();
  h_.tap(skip->getParent()->convertToWorldSpace(skip->getPosition()));
  h_.stepFrames(90);
  h_.touchDown(farm->convertToWorldSpace(farm->getRake()->getPosition()));
  h_.touchMove(farm->convertToWorldSpace({601, 374}));
  h_.touchMove(farm->convertToWorldSpace({400, 300}));
  h_.step();
  ASSERT_EQ(farm->getDraggedTool(), SownFarm::kRake);
  expectSamePicture("raked");
}

}  // namespace
