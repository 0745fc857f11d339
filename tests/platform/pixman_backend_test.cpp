/*
 * Draws quads and triangles with the pixman backend, mostly into off-screen targets, and reads the
 * pixels back. The early tests check blending, filtering and turned shapes against worked values.
 * Later ones draw the same or a moving quad over several frames, where the backend keeps prepared
 * pictures, and compare the result with a fresh drawing; present ends a frame and has to come
 * before keptPixels is read. The last tests use SDL's dummy driver to check how a frame reaches a
 * window. The helpers build textures, vertex lists and packed colours for them.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/engine/pixman_backend.h"
#include "tests/harness/harness.h"

using engine::BlendFactor;
using engine::BlendFunc;
using engine::Color4B;
using engine::PixmanBackend;
using engine::Texture;
using engine::Vec2;
using engine::Vertex;

namespace {

// A picture of solid colours, one per column, straight alpha.
engine::RefPtr<Texture> columns(std::vector<Color4B> colours, int height = 1) {
  int width = static_cast<int>(colours.size());
  // Four bytes a texel, row after row; every row repeats the same colours, so the picture varies
  // only from left to right.
  std::vector<uint8_t> rgba;
  for (int y = 0; y < height; ++y) {
    for (Color4B c : colours) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
  }
  return engine::RefPtr<Texture>(Texture::createWithPixels(width, height, rgba));
}

// The renderer's quad layout for corners (lower left first, counter-clockwise from there as
// lower right, upper left, upper right) with texture coordinates [u0, u1] x [0, 1].
std::vector<Vertex> quad(const Vec2 (&corner)[4], Color4B color, float u0 = 0, float u1 = 1) {
  // v runs down the picture while y runs up the target, so the lower corners take v = 1 and the
  // upper ones v = 0.
  Vertex ll{corner[0], color, {u0, 1}}, lr{corner[1], color, {u1, 1}};
  Vertex ul{corner[2], color, {u0, 0}}, ur{corner[3], color, {u1, 0}};
  // Two triangles that share the diagonal from lower right to upper left. The order is part of the
  // layout: the fan test below picks its corners by these indices.
  return {ll, lr, ul, ul, lr, ur};
}

// Corners of a square of `side` about `centre` turned by `degrees`.
void turnedSquare(Vec2 centre, float side, float degrees, Vec2 (&corner)[4]) {
  // Offsets follow the corner order that quad expects, and positive angles turn counter-clockwise
  // with y up. For side 16 at 45 degrees about (16, 16), the offset (-8, -8) becomes (0, -11.3),
  // so the first corner lies at (16, 4.7).
  float r = degrees * 3.14159265f / 180, h = side / 2;
  Vec2 offsets[4] = {{-h, -h}, {h, -h}, {-h, h}, {h, h}};
  for (int i = 0; i < 4; ++i) {
    Vec2 o = offsets[i];
    corner[i] = {centre.x + o.x * std::cos(r) - o.y * std::sin(r),
                 centre.y + o.x * std::sin(r) + o.y * std::cos(r)};
  }
}

// Red ends up in the top byte and alpha in the lowest, the layout of pixelAt: {0, 0, 255, 128}
// gives 0x0000ff80. The casts come before the shifts because a red of 128 or more would overflow a
// signed int at 24 bits.
uint32_t packed(Color4B c) {
  return static_cast<uint32_t>(c.r) << 24 | static_cast<uint32_t>(c.g) << 16 |
         static_cast<uint32_t>(c.b) << 8 | c.a;
}

// Compares byte by byte, since a tolerance on the whole number would mean nothing: 0x00ff and
// 0x0100 are one apart as numbers, yet two of their channels differ widely.
bool near(uint32_t got, uint32_t want, int tolerance) {
  for (int shift = 0; shift < 32; shift += 8) {
    if (std::abs(static_cast<int>(got >> shift & 0xff) - static_cast<int>(want >> shift & 0xff)) >
        tolerance) {
      return false;
    }
  }
  return true;
}

// The target is cleared to below, then texel tinted by vertex is drawn over it. The expected
// colour is in straight alpha: half erasing opaque blue leaves blue at 255 and lowers only the
// alpha, to 127.
struct BlendCase {
  const char* name;
  BlendFunc blend;
  Color4B below, texel, vertex, expected;
};

// GoogleTest makes a new fixture object for each test, so the tests do not share a harness.
class PixmanBackendTest : public ::testing::Test {
 protected:
  harness::Harness harness_;
};

// Worked through, multiply gives 200 * 128 / 255 = 100 in red, and screen gives 100 + 100 * (255 -
// 100) / 255 = 161. The erase of a black stamp equals that of a white one, as only the alpha of
// the stamp counts.
TEST_F(PixmanBackendTest, BlendsCompositeAsTheirOperators) {
  const Color4B blue{0, 0, 255, 255}, red{255, 0, 0, 255}, white{255, 255, 255, 255};
  const BlendCase cases[] = {
      {"alpha",
       BlendFunc::alphaNonPremultiplied(),
       blue,
       red,
       {255, 255, 255, 128},
       {128, 0, 127, 255}},
      {"premultiplied alpha",
       BlendFunc::alphaPremultiplied(),
       blue,
       red,
       {255, 255, 255, 128},
       {128, 0, 127, 255}},
      {"additive", BlendFunc::additive(), blue, red, {255, 255, 255, 128}, {128, 0, 255, 255}},
      {"erase", BlendFunc::erase(), blue, white, white, {0, 0, 0, 0}},
      {"half erase", BlendFunc::erase(), blue, white, {255, 255, 255, 128}, {0, 0, 255, 127}},
      {"erase of a tinted stamp",
       BlendFunc::erase(),
       blue,
       white,
       {0, 0, 0, 128},
       {0, 0, 255, 127}},
      {"replace", BlendFunc::disable(), blue, red, {255, 255, 255, 128}, {255, 0, 0, 128}},
      {"multiply",
       {BlendFactor::DST_COLOR, BlendFactor::ONE_MINUS_SRC_ALPHA},
       {200, 100, 50, 255},
       {128, 128, 128, 255},
       white,
       {100, 50, 25, 255}},
      {"screen",
       {BlendFactor::ONE, BlendFactor::ONE_MINUS_SRC_COLOR},
       {100, 100, 100, 255},
       {100, 100, 100, 255},
       white,
       {161, 161, 161, 255}},
      {"tint and opacity",
       BlendFunc::alphaNonPremultiplied(),
       {0, 0, 0, 255},
       white,
       {0, 255, 0, 128},
       {0, 128, 0, 255}},
      {"tinted additive",
       BlendFunc::additive(),
       {0, 0, 100, 255},
       white,
       {255, 0, 0, 255},
       {255, 0, 100, 255}},
  };
  for (const BlendCase& c : cases) {
    auto target = PixmanBackend::createOffscreen(4, 4);
    target->clear(c.below);
    engine::RefPtr<Texture> texture = columns({c.texel});
    std::vector<Vertex> v = quad({{0, 0}, {4, 0}, {0, 4}, {4, 4}}, c.vertex);
    target->drawTriangles(texture.get(), c.blend, v.data(), v.size());
    // One step of tolerance a channel leaves room for rounding in the blend.
    EXPECT_TRUE(near(target->pixelAt(1, 2), packed(c.expected), 1))
        << c.name << ": " << std::hex << target->pixelAt(1, 2);
  }
}

TEST_F(PixmanBackendTest, AFullyTransparentDrawChangesNothingButUnderReplacing) {
  engine::RefPtr<Texture> texture = columns({{200, 100, 50, 255}, {10, 20, 30, 128}}, 2);
  const BlendFunc blends[] = {BlendFunc::alphaNonPremultiplied(),
                              BlendFunc::alphaPremultiplied(),
                              BlendFunc::additive(),
                              BlendFunc::erase(),
                              {BlendFactor::DST_COLOR, BlendFactor::ONE_MINUS_SRC_ALPHA},
                              {BlendFactor::ONE, BlendFactor::ONE_MINUS_SRC_COLOR},
                              BlendFunc::disable()};
  // An upright quad and a turned one, each with and without a texture, so that the different
  // shapes and sources meet every blend in the list.
  Vec2 upright[4] = {{1, 1}, {7, 1}, {1, 7}, {7, 7}}, turned[4];
  turnedSquare({4, 4}, 5, 30, turned);
  const Texture* sources[] = {texture.get(), nullptr};
  for (const BlendFunc& blend : blends) {
    for (const Texture* source : sources) {
      for (const auto* corner : {&upright, &turned}) {
        auto target = PixmanBackend::createOffscreen(8, 8);
        target->clear({40, 80, 120, 200});
        // Read back instead of taken from the clear colour, because a translucent colour may be
        // rounded on its way through the target, while the comparison below is exact.
        uint32_t below = target->pixelAt(4, 4);
        std::vector<Vertex> v = quad(*corner, {255, 255, 255, 0});
        target->drawTriangles(source, blend, v.data(), v.size());
        // Replacing writes the source as it is, and a source with no alpha leaves an empty pixel.
        uint32_t want = blend == BlendFunc::disable() ? 0u : below;
        EXPECT_EQ(target->pixelAt(4, 4), want)
            << static_cast<int>(blend.src) << ", " << static_cast<int>(blend.dst)
            << (source ? " textured" : " plain") << (corner == &upright ? "" : ", turned");
      }
    }
  }
}

TEST_F(PixmanBackendTest, ABlendWithoutAnOperatorIsAlphaBlendingAndLoggedOnce) {
  engine::LogCapture log;
  auto target = PixmanBackend::createOffscreen(4, 4);
  target->clear({0, 0, 255, 255});
  engine::RefPtr<Texture> texture = columns({{255, 0, 0, 255}});
  std::vector<Vertex> v = quad({{0, 0}, {4, 0}, {0, 4}, {4, 4}}, {255, 255, 255, 128});
  BlendFunc odd{BlendFactor::DST_ALPHA, BlendFactor::ZERO};
  target->drawTriangles(texture.get(), odd, v.data(), v.size());
  // The second draw shows that the message is not repeated, and its effect on the pixel is part of
  // the value expected below.
  target->drawTriangles(texture.get(), odd, v.data(), v.size());
  EXPECT_EQ(log.count("blend 8, 0 is drawn as alpha blending"), 1);
  // Two layers of red at 128 over blue: red goes from 0 to 128 to about 191 (0xbf), and blue falls
  // from 255 to 127 to about 64 (0x40).
  EXPECT_TRUE(near(target->pixelAt(0, 0), 0xbf0040ff, 1)) << std::hex << target->pixelAt(0, 0);
}

TEST_F(PixmanBackendTest, ATurnedAtlasRegionShowsOnlyItsOwnTexels) {
  // Red on the left of the picture, blue on the right; the quad shows the red half alone.
  engine::RefPtr<Texture> atlas =
      columns({{255, 0, 0, 255}, {255, 0, 0, 255}, {0, 0, 255, 255}, {0, 0, 255, 255}}, 4);
  for (float degrees : {0.0f, 30.0f, 45.0f, 90.0f}) {
    auto target = PixmanBackend::createOffscreen(32, 32);
    target->clear({0, 0, 0, 255});
    Vec2 corner[4];
    turnedSquare({16, 16}, 20, degrees, corner);
    // u from 0 to 0.5 covers the two red columns. The nearest blue texel borders on that range, so
    // filtering at the edge of the quad must not reach across it.
    std::vector<Vertex> v = quad(corner, {255, 255, 255, 255}, 0, 0.5f);
    target->drawTriangles(atlas.get(), BlendFunc::alphaNonPremultiplied(), v.data(), v.size());
    int red = 0;
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        uint32_t p = target->pixelAt(x, y);
        // Exactly zero, with no tolerance: the background is black and the region red, so any blue
        // can only have come from the other half of the atlas.
        ASSERT_EQ(p >> 8 & 0xff, 0u) << degrees << " degrees: blue at " << x << ", " << y;
        red += (p >> 24) == 255;
      }
    }
    // The square covers about 400 pixels. The lower bound leaves room for edge pixels that are
    // only partly covered, yet catches a quad that is drawn in part or not at all.
    EXPECT_GT(red, 250) << degrees;
  }
}

TEST_F(PixmanBackendTest, ATurnedReplacingQuadChangesOnlyItsOwnPixels) {
  auto target = PixmanBackend::createOffscreen(32, 32);
  target->clear({0, 255, 0, 255});
  engine::RefPtr<Texture> texture = columns({{255, 0, 0, 255}});
  Vec2 corner[4];
  // The corners of the turned square lie 11.3 from the centre, so its bounding box starts at about
  // 4.7. Pixel (6, 6) is inside that box, but 9.5 away on both axes, and 9.5 + 9.5 is more than
  // 11.3, so it lies outside the square.
  turnedSquare({16, 16}, 16, 45, corner);
  std::vector<Vertex> v = quad(corner, {255, 255, 255, 128});
  target->drawTriangles(texture.get(), BlendFunc::disable(), v.data(), v.size());
  EXPECT_EQ(target->pixelAt(16, 16), 0xff000080u);  // replaced, half transparent
  EXPECT_EQ(target->pixelAt(6, 6), 0x00ff00ffu);    // inside the box, outside the quad
  // Untextured and turned: the same, through a mask.
  std::vector<Vertex> plain = quad(corner, {0, 0, 255, 255});
  target->drawTriangles(nullptr, BlendFunc::disable(), plain.data(), plain.size());
  EXPECT_EQ(target->pixelAt(16, 16), 0x0000ffffu);
  EXPECT_EQ(target->pixelAt(6, 6), 0x00ff00ffu);
}

TEST_F(PixmanBackendTest, MagnifiedPicturesAreFilteredAndKeepTheirEdges) {
  // Two texels, black and white, stretched over 8 pixels: solid at the ends, a ramp between.
  auto target = PixmanBackend::createOffscreen(8, 1);
  engine::RefPtr<Texture> texture = columns({{0, 0, 0, 255}, {255, 255, 255, 255}});
  std::vector<Vertex> v = quad({{0, 0}, {8, 0}, {0, 1}, {8, 1}}, {255, 255, 255, 255});
  target->drawTriangles(texture.get(), BlendFunc::alphaNonPremultiplied(), v.data(), v.size());
  // At the ends the outermost texel is held. Were the filter to mix in emptiness from beyond the
  // picture, the first and last pixels would not be solid.
  EXPECT_EQ(target->pixelAt(0, 0), 0x000000ffu);
  EXPECT_EQ(target->pixelAt(7, 0), 0xffffffffu);
  // The texel centres fall at x = 2 and x = 6, so the pixels 2 to 5, with centres from 2.5 to 5.5,
  // lie on the ramp at 1/8, 3/8, 5/8 and 7/8. Pixel 6 is already fully white, which is why the
  // last comparison still finds a rise.
  for (int x = 2; x < 6; ++x) {
    uint32_t here = target->pixelAt(x, 0) >> 24, next = target->pixelAt(x + 1, 0) >> 24;
    EXPECT_GT(next, here) << x;
    EXPECT_GT(here, 0u) << x;
  }
}

TEST_F(PixmanBackendTest, TrianglesOutsideTheQuadLayoutDrawThePictureTheQuadDraws) {
  engine::RefPtr<Texture> texture =
      columns({{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}}, 2);
  // With alpha 200, a pixel on the shared diagonal that both triangles drew would be blended twice
  // and stand out.
  std::vector<Vertex> v = quad({{2, 2}, {14, 2}, {2, 10}, {14, 10}}, {255, 255, 255, 200});
  // The same rectangle cut along its other diagonal, as a progress bar's fan would be.
  std::vector<Vertex> fan = {v[0], v[1], v[5], v[0], v[5], v[2]};
  auto asQuad = PixmanBackend::createOffscreen(16, 12);
  auto asTriangles = PixmanBackend::createOffscreen(16, 12);
  for (PixmanBackend* target : {asQuad.get(), asTriangles.get()}) target->clear({0, 0, 0, 255});
  asQuad->drawTriangles(texture.get(), BlendFunc::alphaNonPremultiplied(), v.data(), v.size());
  asTriangles->drawTriangles(texture.get(), BlendFunc::alphaNonPremultiplied(), fan.data(),
                             fan.size());
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 16; ++x) {
      // The two drawings may round differently, hence a tolerance of two steps instead of
      // equality.
      EXPECT_TRUE(near(asTriangles->pixelAt(x, y), asQuad->pixelAt(x, y), 2))
          << x << ", " << y << ": " << std::hex << asTriangles->pixelAt(x, y) << " against "
          << asQuad->pixelAt(x, y);
    }
  }
}

TEST_F(PixmanBackendTest, AMirroredPictureIsThePictureTurnedRoundLeftToRight) {
  // Four columns magnified three times, drawn as they are and mirrored, plain, tinted and faded:
  // the mirrored one is the other's mirror image (within the filter's rounding) and leaves the
  // rest alone.
  engine::RefPtr<Texture> texture =
      columns({{255, 0, 0, 255}, {0, 255, 0, 200}, {0, 0, 255, 255}, {255, 255, 0, 100}}, 2);
  const Color4B colours[] = {
      {255, 255, 255, 255}, {128, 200, 255, 255}, {255, 255, 255, 140}, {100, 255, 50, 160}};
  for (Color4B colour : colours) {
    // The rectangle from 2 to 14 sits in the middle of the 16 pixel target, so column x of one
    // drawing answers to column 15 - x of the other.
    Vec2 corner[4] = {{2, 1}, {14, 1}, {2, 7}, {14, 7}};
    // Swapping u0 and u1 is all that mirrors the picture; the corners stay where they are, and
    // with them the order of the vertices.
    std::vector<Vertex> plain = quad(corner, colour), mirrored = quad(corner, colour, 1, 0);
    auto asIs = PixmanBackend::createOffscreen(16, 8);
    auto turned = PixmanBackend::createOffscreen(16, 8);
    for (PixmanBackend* target : {asIs.get(), turned.get()}) target->clear({40, 40, 90, 255});
    asIs->drawTriangles(texture.get(), BlendFunc::alphaNonPremultiplied(), plain.data(),
                        plain.size());
    turned->drawTriangles(texture.get(), BlendFunc::alphaNonPremultiplied(), mirrored.data(),
                          mirrored.size());
    // Columns 1 and 14 lie just outside the quad and must still show the clear colour, {40, 40,
    // 90}.
    EXPECT_EQ(turned->pixelAt(1, 4), 0x28285affu);
    EXPECT_EQ(turned->pixelAt(14, 4), 0x28285affu);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 16; ++x) {
        EXPECT_TRUE(near(turned->pixelAt(x, y), asIs->pixelAt(15 - x, y), 3))
            << packed(colour) << " at " << x << ", " << y << ": " << std::hex
            << turned->pixelAt(x, y) << " against " << asIs->pixelAt(15 - x, y);
      }
    }
  }
}

// A picture with a different colour in every texel, so that filtering and placing show.
engine::RefPtr<Texture> gradient(int width, int height, uint8_t alpha) {
  std::vector<uint8_t> rgba;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Red rises along x and green along y in small steps. Blue cycles through seven values from
      // 0 to 216, so a shift by a single texel changes it by at least 36.
      rgba.insert(rgba.end(),
                  {static_cast<uint8_t>(x * 255 / width), static_cast<uint8_t>(y * 255 / height),
                   static_cast<uint8_t>((x + y) % 7 * 36), alpha});
    }
  }
  return engine::RefPtr<Texture>(Texture::createWithPixels(width, height, rgba));
}

// The largest difference of one channel between two pictures of one size.
int largestDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  int worst = 0;
  // The bytes are widened to int before the subtraction, so a negative difference does not wrap.
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    worst = std::max(worst, std::abs(a[i] - b[i]));
  return worst;
}

// The colour is the tint at the vertices and multiplies the texels, so the last field and the
// colour's own alpha both take part in how far the picture shows through.
struct KeptCase {
  const char* name;
  float u0, u1;  // mirrored when u0 > u1
  float degrees;
  Color4B colour;
  BlendFunc blend;
  uint8_t alpha;  // the texels'
};

TEST_F(PixmanBackendTest, AQuadDrawnFrameAfterFrameLooksTheSameKeptAsDrawnAfresh) {
  const KeptCase cases[] = {
      {"scaled", 0, 1, 0, {255, 255, 255, 255}, BlendFunc::alphaNonPremultiplied(), 200},
      {"opaque", 0, 1, 0, {255, 255, 255, 255}, BlendFunc::alphaNonPremultiplied(), 255},
      {"mirrored", 1, 0, 0, {255, 255, 255, 255}, BlendFunc::alphaNonPremultiplied(), 255},
      {"turned", 0, 1, 30, {255, 255, 255, 255}, BlendFunc::alphaNonPremultiplied(), 255},
      {"tinted", 0, 1, 0, {166, 166, 166, 255}, BlendFunc::alphaNonPremultiplied(), 255},
      {"faded", 0, 1, 0, {255, 255, 255, 120}, BlendFunc::alphaNonPremultiplied(), 255},
      {"tinted and faded, turned",
       1,
       0,
       20,
       {90, 200, 255, 150},
       BlendFunc::alphaNonPremultiplied(),
       230},
      {"additive", 0, 1, 0, {255, 255, 255, 255}, BlendFunc::additive(), 180},
  };
  for (const KeptCase& c : cases) {
    engine::RefPtr<Texture> texture = gradient(150, 120, c.alpha);
    // The corners lie off the pixel grid and the quad is larger than the 150 by 120 texture, so
    // its pixels have to be filtered and a kept copy must repeat that filtering.
    Vec2 corner[4] = {{20.3f, 15.6f}, {197.7f, 15.6f}, {20.3f, 170.2f}, {197.7f, 170.2f}};
    if (c.degrees != 0) turnedSquare({110, 95}, 150, c.degrees, corner);
    std::vector<Vertex> v = quad(corner, c.colour, c.u0, c.u1);
    auto target = PixmanBackend::createOffscreen(220, 190);
    std::vector<uint8_t> first;
    for (int frame = 0; frame < 4; ++frame) {
      target->clear({30, 60, 90, 255});
      target->drawTriangles(texture.get(), c.blend, v.data(), v.size());
      // Frame 0 has nothing to draw on from earlier frames, so its pixels are the reference. They
      // are read before present, like those of the later frames that are compared with them.
      if (frame == 0) first = target->readPixels();
      target->present();
      if (frame == 0) continue;
      // Something is kept once frame 1 has ended, and from frame 2 on more than 16000 pixels. That
      // bound is below the area of the quads: about 22500 for the turned square and 27400 for the
      // rectangle.
      EXPECT_GT(target->keptPixels(), frame > 1 ? 16000u : 0u) << c.name << ", frame " << frame;
      std::vector<uint8_t> now = target->readPixels();
      EXPECT_LE(largestDifference(now, first), 1) << c.name << ", frame " << frame;
    }
  }
}

TEST_F(PixmanBackendTest, AQuadFadingToAColourKeepsItsPictureUntintedAndLooksAsDrawnAfresh) {
  // A dimmer fading in: one place, a new tint every frame. Its picture untinted is kept from the
  // second frame on, and each frame looks as the same quad drawn by a back end that keeps
  // nothing of it.
  engine::RefPtr<Texture> texture = gradient(150, 120, 200);
  Vec2 corner[4] = {{20.3f, 15.6f}, {197.7f, 15.6f}, {20.3f, 170.2f}, {197.7f, 170.2f}};
  auto fading = PixmanBackend::createOffscreen(220, 190);
  for (int frame = 0; frame < 5; ++frame) {
    // The greys run 250, 230, 210, 190, 170, so no tint comes twice and a picture kept with its
    // tint could not serve the next frame.
    uint8_t grey = static_cast<uint8_t>(250 - 20 * frame);
    std::vector<Vertex> v = quad(corner, {grey, grey, grey, 255});
    // Made anew for every frame, so it has no earlier frame to keep anything from.
    auto alone = PixmanBackend::createOffscreen(220, 190);
    for (PixmanBackend* target : {fading.get(), alone.get()}) {
      target->clear({30, 60, 90, 255});
      target->drawTriangles(texture.get(), BlendFunc::alphaNonPremultiplied(), v.data(), v.size());
    }
    EXPECT_LE(largestDifference(fading->readPixels(), alone->readPixels()), 1) << "frame " << frame;
    fading->present();
    // From 20.3 to 197.7 the centres 20.5 to 197.5 are covered, which makes 178 columns; a height
    // of 15.6 to 170.2 takes in 154 rows.
    size_t box = 178u * 154u;  // the pixels whose centres the quad covers
    // An exact count: one picture stays for the quad however many tints have gone by, and none
    // after the first frame.
    EXPECT_EQ(fading->keptPixels(), frame > 0 ? box : 0u) << "frame " << frame;
  }
}

TEST_F(PixmanBackendTest, APictureOfOneColourLooksAsTheSameColourCutFromALargerPicture) {
  // Filled straight from its one colour, it must look as the same texels do when, cut from a
  // picture that also holds another colour, they are filtered, tinted and blended.
  const Color4B dim{0, 0, 0, 192}, other{200, 40, 10, 255};
  engine::RefPtr<Texture> alone = columns(std::vector<Color4B>(8, dim), 6);
  // The first eight of sixteen columns hold the one colour, so u from 0 to 0.5 shows the same
  // texels as the whole of the other picture.
  std::vector<Color4B> halves(8, dim);
  halves.resize(16, other);
  engine::RefPtr<Texture> cut = columns(halves, 6);
  struct OneColourCase {
    const char* name;
    Color4B colour;
    BlendFunc blend;
  };
  const OneColourCase cases[] = {
      {"plain", {255, 255, 255, 255}, BlendFunc::alphaNonPremultiplied()},
      {"faded", {255, 255, 255, 120}, BlendFunc::alphaNonPremultiplied()},
      {"tinted", {166, 166, 166, 255}, BlendFunc::alphaNonPremultiplied()},
      {"tinted and faded", {90, 200, 255, 150}, BlendFunc::alphaNonPremultiplied()},
      {"additive", {255, 255, 255, 255}, BlendFunc::additive()},
  };
  Vec2 corner[4] = {{10.4f, 12.2f}, {181.3f, 12.2f}, {10.4f, 140.7f}, {181.3f, 140.7f}};
  for (const OneColourCase& c : cases) {
    std::vector<uint8_t> pictures[2];
    int i = 0;
    for (auto [texture, u1] : {std::pair{alone.get(), 1.0f}, std::pair{cut.get(), 0.5f}}) {
      auto target = PixmanBackend::createOffscreen(200, 150);
      target->clear({30, 160, 90, 255});
      std::vector<Vertex> v = quad(corner, c.colour, 0, u1);
      target->drawTriangles(texture, c.blend, v.data(), v.size());
      pictures[i++] = target->readPixels();
    }
    // Index 0 holds the picture of one colour and index 1 the one cut from the larger texture, in
    // the order of the pairs above.
    EXPECT_LE(largestDifference(pictures[0], pictures[1]), 1) << c.name;
  }
}

TEST_F(PixmanBackendTest, EachFrameShowsItsClearWhereItsDrawingLeavesItAndNothingOfTheLast) {
  // A frame that first replaces every pixel skips its clear; every other frame must show it.
  struct ClearCase {
    const char* name;
    Vec2 lowerLeft, upperRight;  // the picture's corners (none drawn when equal)
    uint8_t alpha;
    uint32_t centre, corner;  // expected there after the clear and the picture
  };
  // Half is green at alpha 128 over the blue clear: green 128 and blue 127, which is within the
  // tolerance of 0x80.
  const uint32_t clearColour = 0x0000ffff, picture = 0x00ff00ff, half = 0x008080ff;
  const ClearCase cases[] = {
      {"nothing drawn", {0, 0}, {0, 0}, 255, clearColour, clearColour},
      {"an opaque picture over all of it", {0, 0}, {200, 150}, 255, picture, picture},
      {"an opaque picture over part of it", {40, 30}, {160, 120}, 255, picture, clearColour},
      {"a translucent picture over all of it", {0, 0}, {200, 150}, 128, half, half},
  };
  engine::RefPtr<Texture> green = columns({{0, 255, 0, 255}});
  for (const ClearCase& c : cases) {
    auto target = PixmanBackend::createOffscreen(200, 150);
    Vec2 corner[4] = {c.lowerLeft,
                      {c.upperRight.x, c.lowerLeft.y},
                      {c.lowerLeft.x, c.upperRight.y},
                      c.upperRight};
    std::vector<Vertex> v = quad(corner, {255, 255, 255, c.alpha});
    // An opaque red frame goes before each tested one, so a pixel left over from it would show
    // red, a colour that no case expects.
    std::vector<Vertex> red = quad({{0, 0}, {200, 0}, {0, 150}, {200, 150}}, {255, 0, 0, 255});
    for (int frame = 0; frame < 3; ++frame) {
      target->clear({0, 0, 0, 255});
      target->drawTriangles(nullptr, BlendFunc::alphaNonPremultiplied(), red.data(), red.size());
      target->present();
      target->clear({0, 0, 255, 255});
      // Equal corners mark the case in which the frame consists of its clear alone.
      if (c.lowerLeft != c.upperRight) {
        target->drawTriangles(green.get(), BlendFunc::alphaNonPremultiplied(), v.data(), v.size());
      }
      target->present();
      EXPECT_TRUE(near(target->pixelAt(100, 75), c.centre, 2)) << c.name << ", frame " << frame;
      // Pixel (2, 2) is outside the picture that spans 40 to 160 by 30 to 120, so in that case it
      // has to show the clear while the centre shows the picture.
      EXPECT_TRUE(near(target->pixelAt(2, 2), c.corner, 2)) << c.name << ", frame " << frame;
    }
  }
}

TEST_F(PixmanBackendTest, AMirroredPictureMovingFrameAfterFrameLooksAsWhenDrawnAlone) {
  // Moving, the quad is never kept whole; its texels turned round are, from the second frame.
  engine::RefPtr<Texture> texture = gradient(150, 120, 220);
  auto moving = PixmanBackend::createOffscreen(220, 190);
  for (int frame = 0; frame < 4; ++frame) {
    // Each frame moves the quad by 7.37 pixels. As that is no whole number, the texels fall
    // differently on the pixels each time and a finished drawing cannot simply be shifted.
    float x = 20.3f + frame * 7.37f;
    std::vector<Vertex> v =
        quad({{x, 15.6f}, {x + 177.4f, 15.6f}, {x, 170.2f}, {x + 177.4f, 170.2f}},
             {255, 255, 255, 255}, 1, 0);
    auto alone = PixmanBackend::createOffscreen(220, 190);
    for (PixmanBackend* target : {moving.get(), alone.get()}) {
      target->clear({30, 60, 90, 255});
      target->drawTriangles(texture.get(), BlendFunc::alphaNonPremultiplied(), v.data(), v.size());
    }
    std::vector<uint8_t> got = moving->readPixels(), want = alone->readPixels();
    int worst = largestDifference(got, want);
    // Filtered and blended in one pass or in two, rounded apart; a texel out of place would
    // differ by tens (the blue channel steps by 36 a texel).
    EXPECT_LE(worst, 2) << "frame " << frame;
    moving->present();
    // The count is that of the texture, 150 by 120 = 18000, and not of the larger quad: what is
    // kept here is the turned texels before scaling.
    EXPECT_EQ(moving->keptPixels(), frame > 0 ? 150u * 120u : 0u) << "frame " << frame;
  }
}

TEST_F(PixmanBackendTest, AKeptPictureFollowsItsTexture) {
  // Two colours, so that it is kept rather than filled with its one colour.
  engine::RefPtr<Texture> texture = columns({{255, 0, 0, 255}, {0, 255, 0, 255}}, 1);
  std::vector<Vertex> v = quad({{0, 0}, {200, 0}, {0, 150}, {200, 150}}, {255, 255, 255, 255});
  auto target = PixmanBackend::createOffscreen(200, 150);
  for (int frame = 0; frame < 3; ++frame) {
    target->drawTriangles(texture.get(), BlendFunc::alphaNonPremultiplied(), v.data(), v.size());
    target->present();
  }
  // The rest of the test says something only if a picture is being kept by now, so it stops here
  // if none is.
  ASSERT_GT(target->keptPixels(), 0u);
  // Pixel 20 of 200 lies well within the left texel, whose centre falls at x = 50, so filtering
  // leaves it pure red.
  EXPECT_EQ(target->pixelAt(20, 75), 0xff0000ffu);
  // Painted over, as a render texture is.
  auto painter = PixmanBackend::createForTexture(texture.get());
  painter->clear({0, 0, 255, 255});
  // Comes after the painting and before the next draw, so that the draw does not show what was
  // kept of the old red texels.
  texture->pixelsChanged();
  target->drawTriangles(texture.get(), BlendFunc::alphaNonPremultiplied(), v.data(), v.size());
  EXPECT_EQ(target->pixelAt(20, 75), 0x0000ffffu);
}

TEST_F(PixmanBackendTest, ALargeTurnedPictureIsDrawnWholeAndOnlyWhereItLies) {
  // One colour, so every pixel well inside the square shows it and every one well outside is
  // left alone, at angles that give long slanted edges.
  engine::RefPtr<Texture> texture = columns({{255, 0, 0, 255}}, 1);
  // Angles close to the axes give edges that cross many columns for each row, or the other way
  // round; 135 goes past a quarter turn.
  for (float degrees : {3.0f, 10.0f, 30.0f, 45.0f, 60.0f, 87.0f, 135.0f}) {
    auto target = PixmanBackend::createOffscreen(240, 240);
    target->clear({0, 0, 0, 255});
    Vec2 corner[4];
    turnedSquare({120, 120}, 150, degrees, corner);
    std::vector<Vertex> v = quad(corner, {255, 255, 255, 255});
    target->drawTriangles(texture.get(), BlendFunc::alphaNonPremultiplied(), v.data(), v.size());
    float r = degrees * 3.14159265f / 180;
    for (int y = 0; y < 240; ++y) {
      for (int x = 0; x < 240; ++x) {
        // The pixel centre in the square's own axes (rows run down, the square's y up).
        float dx = x + 0.5f - 120, dy = (240 - y - 0.5f) - 120;
        // Turns the offset back by the angle and drops the sign, so that the four sides are tested
        // as one.
        float along = std::fabs(dx * std::cos(r) + dy * std::sin(r));
        float across = std::fabs(-dx * std::sin(r) + dy * std::cos(r));
        // Negative inside and positive outside, measured from the half side of 75. A pixel beside
        // the centre gives about -74 and must be red.
        float outside = std::max(along, across) - 75;
        uint32_t p = target->pixelAt(x, y);
        // Pixels within 1.5 of an edge are left unchecked, as they may be covered only in part.
        if (outside < -1.5f) {
          ASSERT_EQ(p, 0xff0000ffu) << degrees << ": " << x << ", " << y;
        } else if (outside > 1.5f) {
          ASSERT_EQ(p, 0x000000ffu) << degrees << ": " << x << ", " << y;
        }
      }
    }
  }
}

// A pixel of the window's surface as 0xRRGGBB.
uint32_t shownAt(SDL_Window* window, int x, int y) {
  // Fetched on every call because SDL drops a window's surface when the window is resized, and an
  // older pointer would then no longer hold.
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  // The value returned here has bits above the lower 24, so it can equal no colour. Negative
  // coordinates are not caught, and callers must keep them out.
  if (!surface || x >= surface->w || y >= surface->h) return 0xdeadbeef;
  uint32_t pixel = 0;
  // Copies as many bytes as a pixel of this format has, which need not be four and need not be
  // aligned for a uint32_t.
  std::memcpy(&pixel,
              static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch +
                  x * surface->format->BytesPerPixel,
              surface->format->BytesPerPixel);
  uint8_t r = 0, g = 0, b = 0;
  SDL_GetRGB(pixel, surface->format, &r, &g, &b);
  return uint32_t{r} << 16 | uint32_t{g} << 8 | b;
}

// A window without OpenGL, grown, shrunk and letterboxed between frames: each frame is drawn at
// the window's size then, or at its box's, and reaches every pixel it should.
TEST_F(PixmanBackendTest, AWindowsFrameFollowsTheWindowThroughResizes) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  // SDL chooses its video driver at this call, so the variable has to be set before it.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("software", 0, 0, 320, 192, SDL_WINDOW_RESIZABLE);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  std::unique_ptr<PixmanBackend> backend = PixmanBackend::createForWindow(window);
  ASSERT_NE(backend, nullptr);
  struct Case {
    int width, height;
    SDL_Rect box;  // empty: the whole window
    Color4B colour;
    uint32_t shown;
  } cases[] = {
      {320, 192, {}, {200, 0, 0, 255}, 0xc80000},
      {640, 384, {}, {0, 200, 0, 255}, 0x00c800},  // grown
      {160, 96, {}, {0, 0, 200, 255}, 0x0000c8},   // shrunk below the first size
      {400, 192, {40, 0, 320, 192}, {200, 200, 0, 255}, 0xc8c800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    // The size is changed first and the box set next, so that clear and present already work with
    // both.
    SDL_SetWindowSize(window, c.width, c.height);
    backend->setWindowBox(c.box);
    backend->clear(c.colour);
    backend->present();
    SDL_Rect box = c.box.w > 0 ? c.box : SDL_Rect{0, 0, c.width, c.height};
    // The backend counts from the corner of its box, whereas shownAt counts from the corner of the
    // window. In the last case, the backend's pixel (319, 191) is the window's (359, 191).
    EXPECT_EQ(backend->pixelAt(box.w - 1, box.h - 1), packed(c.colour));
    // One step past the last pixel reads as 0, which shows that a frame after a shrink has not
    // kept the larger size.
    EXPECT_EQ(backend->pixelAt(box.w, box.h), 0u) << "the frame is larger than its box";
    EXPECT_EQ(shownAt(window, box.x, box.y), c.shown);
    EXPECT_EQ(shownAt(window, box.x + box.w - 1, box.y + box.h - 1), c.shown);
    // Also keeps box.x - 1 from becoming negative. With the box from 40 to 359, columns 39 and 360
    // are the ones looked at.
    if (box.x > 0) {
      EXPECT_EQ(shownAt(window, box.x - 1, box.h / 2), 0u) << "the band is not black";
      EXPECT_EQ(shownAt(window, box.x + box.w, box.h / 2), 0u) << "the band is not black";
    }
  }
  // The backend draws to the window, so it goes before the window does.
  backend.reset();
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(PixmanBackendTest, AWindowShowsItsFrameInItsBoxWithBlackBandsAround) {
  // SDL's dummy video driver gives a window that nobody sees, with a surface of its own.
  const char* before = std::getenv("SDL_VIDEODRIVER");
  // Copied, because the pointer from getenv may no longer hold once setenv has changed the
  // variable.
  std::string previous = before ? before : "";
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("", 0, 0, 40, 20, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  {
    // Lives in a block of its own so that it is gone before the window is destroyed below.
    auto target = PixmanBackend::createForWindow(window);
    ASSERT_NE(target, nullptr);
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    auto at = [window](int x, int y) { return shownAt(window, x, y); };
    // A frame of half-clear red (premultiplied to half its strength) in the middle half.
    target->setWindowBox({10, 0, 20, 20});
    // Painted white first, so that black beside the box can only come from present.
    SDL_FillRect(shown, nullptr, SDL_MapRGB(shown->format, 255, 255, 255));
    target->clear({255, 0, 0, 128});
    target->present();
    EXPECT_EQ(at(0, 0), 0x000000u);
    EXPECT_EQ(at(9, 19), 0x000000u);
    // The box covers columns 10 to 29. Red at alpha 128 shows as 0x80, for the window has no alpha
    // and takes the premultiplied colour.
    EXPECT_EQ(at(10, 0), 0x800000u);
    EXPECT_EQ(at(29, 19), 0x800000u);
    EXPECT_EQ(at(30, 10), 0x000000u);
    EXPECT_EQ(at(39, 19), 0x000000u);
    // Letterboxed above and below, the bands follow the box.
    target->setWindowBox({0, 5, 40, 10});
    target->clear({0, 0, 255, 255});
    target->present();
    // The box now covers rows 5 to 14, so rows 4 and 15 are the nearest of the bands. Column 20
    // showed red before, so the old frame has to be painted over.
    EXPECT_EQ(at(20, 4), 0x000000u);
    EXPECT_EQ(at(0, 5), 0x0000ffu);
    EXPECT_EQ(at(39, 14), 0x0000ffu);
    EXPECT_EQ(at(20, 15), 0x000000u);
  }
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // The variable belongs to the whole process, so it is put back for later tests, and removed if
  // it was not set, since an empty value is not the same as none.
  if (before) {
    ::setenv("SDL_VIDEODRIVER", previous.c_str(), 1);
  } else {
    ::unsetenv("SDL_VIDEODRIVER");
  }
}

}  // namespace
