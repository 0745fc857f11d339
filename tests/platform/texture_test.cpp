#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/engine/director.h"
#include "platform/engine/files.h"
#include "platform/engine/log.h"
#include "platform/engine/ref.h"
#include "platform/engine/sprite.h"
#include "platform/engine/texture_cache.h"
#include "platform/engine/transition_fade.h"
#include "tests/harness/harness.h"
#include "tests/platform/drawing_fixtures.h"

using drawing_test::kBlue;
using drawing_test::kRed;
using drawing_test::packed;
using engine::RefPtr;
using engine::Sprite;
using engine::Texture;
using engine::TextureCache;

namespace {

class TextureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TextureCache::instance().removeAllTextures();
    engine::Files::instance().forgetReportedMissing();
  }
  void TearDown() override { TextureCache::instance().removeAllTextures(); }
  harness::Harness harness_;
  drawing_test::PictureFolder pictures_;
};

TEST_F(TextureTest, DecodesPixelsWithTheTopRowFirst) {
  pictures_.write("split.png", 4, 2, kRed, kBlue);
  Texture* texture = TextureCache::instance().addImage("split.png");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->getPixelsWide(), 4);
  EXPECT_EQ(texture->getPixelsHigh(), 2);
  EXPECT_EQ(texture->pixelAt(0, 0), packed(kRed));
  EXPECT_EQ(texture->pixelAt(3, 1), packed(kBlue));
  EXPECT_EQ(TextureCache::instance().addImage("split.png"), texture);
}

TEST_F(TextureTest, DecodesJpegPictures) {
  pictures_.write("photo.jpg", 16, 8, kRed, kBlue);
  Texture* texture = TextureCache::instance().addImage("photo.jpg");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->getPixelsWide(), 16);
  // JPEG is lossy: each channel within a few steps of the colour written, and fully opaque.
  auto near = [](uint32_t pixel, uint32_t wanted) {
    for (int shift = 0; shift < 32; shift += 8) {
      int got = static_cast<int>(pixel >> shift & 0xff),
          want = static_cast<int>(wanted >> shift & 0xff);
      if (std::abs(got - want) > 8) return false;
    }
    return true;
  };
  EXPECT_TRUE(near(texture->pixelAt(1, 4), packed(kRed))) << std::hex << texture->pixelAt(1, 4);
  EXPECT_TRUE(near(texture->pixelAt(14, 4), packed(kBlue))) << std::hex << texture->pixelAt(14, 4);
}

TEST_F(TextureTest, MissingOrBrokenPictureIsLoggedOnceAndGivesNull) {
  {
    std::FILE* f = std::fopen(pictures_.path("broken.png").c_str(), "w");
    std::fputs("not a picture", f);
    std::fclose(f);
  }
  engine::LogCapture log;
  for (const char* name : {"nowhere.png", "broken.png"}) {
    EXPECT_EQ(TextureCache::instance().addImage(name), nullptr) << name;
    EXPECT_EQ(Sprite::create(name), nullptr) << name;
    EXPECT_EQ(log.count(std::string("missing asset: ") + name), 1) << name;
  }
}

TEST_F(TextureTest, PurgingKeepsTexturesThatSpritesHold) {
  pictures_.write("held.png", 2, 2, kRed);
  pictures_.write("loose.png", 2, 2, kBlue);
  RefPtr<Sprite> sprite(Sprite::create("held.png"));
  ASSERT_NE(TextureCache::instance().addImage("loose.png"), nullptr);
  engine::AutoreleasePool::drain();

  TextureCache::instance().removeUnusedTextures();
  EXPECT_NE(TextureCache::instance().getTextureForKey("held.png"), nullptr);
  EXPECT_EQ(TextureCache::instance().getTextureForKey("loose.png"), nullptr);

  Texture* held = sprite->getTexture();
  TextureCache::instance().removeAllTextures();
  EXPECT_EQ(TextureCache::instance().size(), 0u);
  ASSERT_EQ(sprite->getTexture(), held);
  EXPECT_EQ(held->referenceCount(), 1u);
  EXPECT_EQ(held->pixelAt(1, 1), packed(kRed));
}

TEST_F(TextureTest, ReplacingTheSceneReleasesTheTexturesOnlyTheOldSceneUsed) {
  for (const char* name : {"old.png", "shared.png", "new.png"}) pictures_.write(name, 2, 2, kRed);
  auto sceneOf = [](std::initializer_list<const char*> names) {
    engine::Scene* scene = engine::Scene::create();
    for (const char* name : names) scene->addChild(Sprite::create(name));
    return scene;
  };
  TextureCache& cache = TextureCache::instance();
  engine::Director& director = engine::Director::instance();
  director.runWithScene(sceneOf({"old.png", "shared.png"}));
  harness_.step();
  // Through a transition: the old scene shows until it ends, and its pictures stay as long.
  director.replaceScene(engine::TransitionFade::create(0.5f, sceneOf({"shared.png", "new.png"})));
  harness_.step();
  EXPECT_NE(cache.getTextureForKey("old.png"), nullptr);
  harness_.runFor(0.6);
  EXPECT_EQ(cache.getTextureForKey("old.png"), nullptr);
  EXPECT_NE(cache.getTextureForKey("shared.png"), nullptr);
  EXPECT_NE(cache.getTextureForKey("new.png"), nullptr);
  // Straight to a scene: the same.
  director.replaceScene(sceneOf({"old.png"}));
  harness_.step();
  EXPECT_EQ(cache.getTextureForKey("shared.png"), nullptr);
  EXPECT_EQ(cache.size(), 1u);
}

}  // namespace
