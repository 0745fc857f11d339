#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/director.h"
#include "platform/engine/files.h"
#include "platform/engine/log.h"
#include "platform/engine/picture_budget.h"
#include "platform/engine/picture_stand_in.h"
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
  void TearDown() override {
    TextureCache::instance().removeAllTextures();
    TextureCache::instance().setKeptBytes(TextureCache::kKeptBytes);
  }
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
  // Asking again by the same name gives the cached object, not a second decode.
  EXPECT_EQ(TextureCache::instance().addImage("split.png"), texture);
}

TEST_F(TextureTest, PicturesLoadedTogetherAreDecodedTogetherEachIntoItsOwnPixels) {
  const engine::Color4B colors[] = {kRed, kBlue};
  for (int i = 0; i < 12; ++i) {
    pictures_.write("pic" + std::to_string(i) + ".png", 8 + i, 4, colors[i % 2], colors[1 - i % 2]);
  }
  std::vector<RefPtr<Texture>> textures;
  for (int i = 0; i < 12; ++i) {
    textures.emplace_back(TextureCache::instance().addImage("pic" + std::to_string(i) + ".png"));
  }
  // One let go before its pixels are ever needed.
  TextureCache::instance().removeTextureForKey("pic11.png");
  textures.pop_back();
  for (int i = 0; i < 11; ++i) {
    ASSERT_NE(textures[i], nullptr);
    EXPECT_EQ(textures[i]->getPixelsWide(), 8 + i);
    EXPECT_EQ(textures[i]->pixelAt(0, 0), packed(colors[i % 2])) << i;
    EXPECT_EQ(textures[i]->pixelAt(7 + i, 3), packed(colors[1 - i % 2])) << i;
  }
}

TEST_F(TextureTest, DecodesJpegPictures) {
  pictures_.write("photo.jpg", 16, 8, kRed, kBlue);
  Texture* texture = TextureCache::instance().addImage("photo.jpg");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->getPixelsWide(), 16);
  // JPEG is lossy: each channel within a few steps of the colour written, and fully opaque.
  auto near = [](uint32_t pixel, uint32_t wanted) {
    // The four channels are compared one at a time, alpha included, because a difference between
    // whole packed values would be dominated by the highest byte. A channel of 0xff read back as
    // 0xfa is off by 5 and passes; 0xf6 is off by 9 and fails.
    for (int shift = 0; shift < 32; shift += 8) {
      // Signed ints let the subtraction go below zero; in uint32_t it would wrap to a huge value.
      int got = static_cast<int>(pixel >> shift & 0xff),
          want = static_cast<int>(wanted >> shift & 0xff);
      if (std::abs(got - want) > 8) return false;
    }
    return true;
  };
  // Columns 1 and 14 lie well away from the middle, where JPEG may blend the two colours.
  EXPECT_TRUE(near(texture->pixelAt(1, 4), packed(kRed))) << std::hex << texture->pixelAt(1, 4);
  EXPECT_TRUE(near(texture->pixelAt(14, 4), packed(kBlue))) << std::hex << texture->pixelAt(14, 4);
}

// The smallest PNG of a `width` x `height` picture: signature, header, one empty data chunk and
// the end, each chunk with its CRC, so a decoder believes it.
std::string pngClaiming(uint32_t width, uint32_t height) {
  // The CRC-32 that PNG uses, worked bit by bit from the low end: it starts with all bits set and
  // is inverted at the end.
  auto crc = [](const std::string& bytes) {
    uint32_t c = 0xffffffffu;
    // Reading the bytes as unsigned char keeps those above 0x7f from being sign-extended into the
    // upper bits of c.
    for (unsigned char b : bytes) {
      c ^= b;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
    }
    return ~c;
  };
  // PNG stores its integers with the highest byte first: 8193, or 0x2001, becomes 00 00 20 01.
  auto be = [](uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 8), static_cast<char>(v)};
  };
  // The length counts the data alone, while the CRC covers the type and the data. Mixing these up
  // would make the decoder reject the chunk before the case under test is reached.
  auto chunk = [&](const std::string& type, const std::string& data) {
    return be(static_cast<uint32_t>(data.size())) + type + data + be(crc(type + data));
  };
  // The explicit length is needed because the literal holds zero bytes, at which a plain
  // conversion to std::string would stop. Width and height take 8 of the header's 13 bytes, and
  // these are the other 5.
  std::string header = be(width) + be(height) + std::string("\x08\x06\0\0\0", 5);
  return std::string("\x89PNG\r\n\x1a\n") + chunk("IHDR", header) +
         chunk("IDAT", std::string("\x78\x9c\x03\0\0\0\0\x01", 8)) + chunk("IEND", "");
}

TEST_F(TextureTest, MissingOrBrokenPicturesAreLoggedOnceEachAndStoodInFor) {
  auto file = [&](const char* name, const std::string& bytes) {
    std::ofstream(pictures_.path(name), std::ios::binary) << bytes;
  };
  file("broken.png", "not a picture");
  // 74 bytes that claim 65535 x 65535 (17 GB once decoded): refused on their header.
  file("huge.png", pngClaiming(65535, 65535));
  file("wide.png", pngClaiming(8193, 1));
  // Within the sides' limit, but 64 MB of pixels and more.
  file("vast.png", pngClaiming(8192, 4097));
  // The folder records the size of one picture it lacks and one it holds broken.
  file("picture-sizes.json", R"({"recorded.png": [300, 200], "broken.png": [12, 34]})");
  // Start, an APP0 segment, then a frame header of 65535 x 65535 with one component, and the end.
  const unsigned char jpg[] = {0xff, 0xd8, 0xff, 0xe0, 0,    4, 'a', 'b',  0xff, 0xc0, 0,   11,
                               8,    0xff, 0xff, 0xff, 0xff, 1, 1,   0x11, 0,    0xff, 0xd9};
  file("huge.jpg", std::string(reinterpret_cast<const char*>(jpg), sizeof jpg));
  // Within bounds but with no pixel data: the decoder refuses it.
  file("empty.png", pngClaiming(2, 2));
  pictures_.write("cut.png", 64, 64, kRed, kBlue);
  std::filesystem::resize_file(pictures_.path("cut.png"), 60);
  // Pictures refused on their header come to nothing; those whose header passes but whose
  // pixels the decoder refuses (it decodes them on a worker) stay transparent, reported when
  // their pixels are first needed.
  const struct {
    const char* name;
    const char* logged;
    bool refusedLate;
  } cases[] = {
      {"nowhere.png", "missing asset: nowhere.png", false},
      {"broken.png", "broken picture: broken.png (not a PNG or JPG picture)", false},
      {"huge.png",
       "broken picture: huge.png (65535x65535 pixels, over the limit of 8192 on a side)", false},
      {"wide.png", "broken picture: wide.png (8193x1 pixels, over the limit of 8192 on a side)",
       false},
      {"vast.png",
       "broken picture: vast.png (8192x4097 pixels, over the limit of 16777216 pixels in one "
       "picture)",
       false},
      {"recorded.png", "missing asset: recorded.png", false},
      {"huge.jpg",
       "broken picture: huge.jpg (65535x65535 pixels, over the limit of 8192 on a side)", false},
      {"empty.png", "broken picture: empty.png (cannot be decoded: ", true},
      {"cut.png", "broken picture: cut.png (cannot be decoded: ", true},
  };
  for (const auto& c : cases) {
    engine::LogCapture log;
    // A stand-in of the recorded size, else a small square, so that a sprite keeps its box; a
    // picture whose header passes keeps its header's size and shows the stand-in once its pixels
    // turn out not to decode.
    std::string name = c.name;
    engine::Size size = name == "recorded.png" ? engine::Size(300, 200)
                        : name == "broken.png"
                            ? engine::Size(12, 34)
                            : engine::Size(engine::kStandInSide, engine::kStandInSide);
    Texture* standIn = TextureCache::instance().addImage(c.name);
    ASSERT_NE(standIn, nullptr) << c.name;
    RefPtr<Sprite> sprite(Sprite::create(c.name));
    ASSERT_NE(sprite, nullptr) << c.name;
    if (c.refusedLate) {
      EXPECT_TRUE(log.lines().empty()) << c.name;
      ASSERT_NE(standIn->image(), nullptr) << c.name;
      EXPECT_EQ(standIn->pixelAt(1, 1), 0x282828ffu) << c.name;  // the stand-in's dark frame
    } else {
      EXPECT_EQ(standIn->getContentSize(), size) << c.name;
      EXPECT_EQ(sprite->getContentSize(), size) << c.name;
    }
    ASSERT_EQ(log.lines().size(), 1u) << c.name;
    EXPECT_TRUE(log.lines()[0].starts_with(c.logged)) << log.lines()[0];
  }
}

TEST_F(TextureTest, PicturesHeldAtOnceStayWithinTheirBound) {
  pictures_.write("one.png", 10, 10, kRed);
  pictures_.write("two.png", 10, 10, kBlue);
  const long long before = engine::heldPicturePixels();
  RefPtr<Texture> one(Texture::createFromFile(pictures_.path("one.png")));
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(engine::heldPicturePixels(), before + 100);
  {
    // All but 99 pixels of the bound are taken (until the end of this block): the next picture
    // does not fit.
    std::string fault;
    long long room = engine::kMaxHeldPicturePixels - engine::heldPicturePixels();
    ASSERT_TRUE(engine::holdPicturePixels(room - 99, fault));
    engine::PictureHold taken(room - 99);
    EXPECT_EQ(Texture::createFromFile(pictures_.path("two.png"), &fault), nullptr);
    EXPECT_TRUE(fault.starts_with("the pictures held already take ")) << fault;
  }
  // The picture's pixels go with it.
  one = nullptr;
  engine::AutoreleasePool::drain();
  EXPECT_EQ(engine::heldPicturePixels(), before);
  RefPtr<Texture> two(Texture::createFromFile(pictures_.path("two.png")));
  EXPECT_NE(two, nullptr);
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
  EXPECT_EQ(TextureCache::instance().getTextureForKey("held.png"), nullptr);
  ASSERT_EQ(sprite->getTexture(), held);
  EXPECT_EQ(held->pixelAt(1, 1), packed(kRed));
  // The name forgotten, the pixels are found again rather than decoded twice.
  EXPECT_EQ(TextureCache::instance().addImage("held.png"), held);
  TextureCache::instance().releaseAll();
  EXPECT_EQ(held->referenceCount(), 1u);
}

TEST_F(TextureTest, ReplacingTheSceneReleasesTheTexturesOnlyTheOldSceneUsed) {
  for (const char* name : {"old.png", "shared.png", "new.png"}) pictures_.write(name, 2, 2, kRed);
  auto sceneOf = [](std::initializer_list<const char*> names) {
    engine::Scene* scene = engine::Scene::create();
    for (const char* name : names) scene->addChild(Sprite::create(name));
    return scene;
  };
  TextureCache& cache = TextureCache::instance();
  cache.setKeptBytes(0);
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

TEST_F(TextureTest, ReplacedScenesLeaveThePicturesMostScenesLoadDecodedWithinTheBound) {
  for (const char* name : {"often.png", "once.png", "latest.png"})
    pictures_.write(name, 2, 2, kRed);
  auto show = [this](const char* name) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(Sprite::create(name));
    engine::Director::instance().replaceScene(scene);
    harness_.step();
    return static_cast<Sprite*>(scene->getChildren().front())->getTexture()->serial();
  };
  TextureCache& cache = TextureCache::instance();
  cache.setKeptBytes(2 * 2 * 4);  // one picture's pixels
  uint64_t often = show("often.png");
  uint64_t once = show("once.png");
  EXPECT_EQ(show("often.png"), often);  // kept through the scene between: not decoded again
  show("latest.png");
  // Loaded by two scenes, it outranks the one scene's more recent picture.
  EXPECT_NE(show("once.png"), once);
  EXPECT_EQ(show("often.png"), often);
  EXPECT_EQ(cache.size(), 1u);  // only what shows is named
  // With room for one picture in all, the one in use leaves none.
  cache.setKeptBytes(2 * 2 * 4, 2 * 2 * 4);
  show("once.png");
  EXPECT_NE(show("often.png"), often);
}

}  // namespace
