/*
 * Checks the text labels by comparing their measured sizes with SDL_ttf's own and by scanning the
 * pixels of the pictures they draw. The tests build a label, change it through its setters, then
 * read its size, line count or texture. Two helpers turn a texture into facts that can be
 * asserted: which columns hold ink, and whether a colour is present. Sizes are compared exactly
 * where the font or the box fixes them, and by bounds where glyph shapes decide.
 */
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/engine_reset.h"
#include "platform/engine/label.h"
#include "platform/engine/log.h"
#include "tests/harness/harness.h"
#include "tests/platform/drawing_fixtures.h"

using engine::Color4B;
using engine::Label;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;

namespace {
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kText = "The quick brown fox jumps over the lazy dog";

// The leftmost and rightmost columns with a visible pixel, or (-1, -1).
std::pair<int, int> inkColumns(const engine::Texture* texture) {
  int first = -1, last = -1;
  for (int x = 0; x < texture->getPixelsWide(); ++x) {
    for (int y = 0; y < texture->getPixelsHigh(); ++y) {
      // The low byte of a pixel is its alpha, so the faint edges of smoothed glyphs, at 128 or
      // below, do not count as ink.
      if ((texture->pixelAt(x, y) & 0xff) > 128) {
        if (first < 0) first = x;
        last = x;
        // One visible pixel settles a column. Columns run left to right, so `last` ends on the
        // rightmost one.
        break;
      }
    }
  }
  return {first, last};
}

// Pixels are packed as red, green, blue, alpha from the high byte down, and only fully opaque ones
// count. Opaque red is 0xff0000ff; masked with 0xffffff00 it gives 0xff000000, so `rgb` must have
// zeros wherever the mask does.
bool hasPixel(const engine::Texture* texture, uint32_t rgbMask, uint32_t rgb) {
  for (int y = 0; y < texture->getPixelsHigh(); ++y) {
    for (int x = 0; x < texture->getPixelsWide(); ++x) {
      uint32_t p = texture->pixelAt(x, y);
      if ((p & 0xff) == 0xff && (p & rgbMask) == rgb) return true;
    }
  }
  return false;
}

class LabelTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so no two tests share a harness.
  harness::Harness harness_;
};

TEST_F(LabelTest, MeasuresOneLineAsTheFontDoes) {
  Label* label = Label::createWithTTF("Hello", kFont, 20);
  ASSERT_NE(label, nullptr);
  TTF_Font* font = TTF_OpenFont(kFont, 20);
  int w = 0, h = 0;
  TTF_SizeUTF8(font, "Hello", &w, &h);
  // The expected height is the font's line skip, not the `h` that TTF_SizeUTF8 filled in.
  EXPECT_EQ(label->getContentSize(), Size(static_cast<float>(w), TTF_FontLineSkip(font)));
  TTF_CloseFont(font);
  EXPECT_EQ(label->getStringNumLines(), 1u);
  float before = label->getContentSize().width;
  label->setString("Hello, world");
  EXPECT_GT(label->getContentSize().width, before);
}

// The font cache keeps its own start of TrueType: fonts opened while a caller had started it
// outlive the caller's end, and the process reset closes them and ends TrueType, after which
// labels open them afresh.
TEST_F(LabelTest, FontsOutliveACallersTrueTypeEndAndGoWithTheReset) {
  // Each call makes a new label, so the font is asked for again instead of a stored width being
  // read back.
  auto width = [] { return Label::createWithTTF(kText, kFont, 24)->getContentSize().width; };
  ASSERT_EQ(TTF_Init(), 0);
  const float first = width();
  TTF_Quit();
  EXPECT_EQ(width(), first);
  engine::ResetEngineState();
  // TTF_WasInit gives the number of starts not yet ended, so 0 means the cache has given up its
  // own start too.
  EXPECT_EQ(TTF_WasInit(), 0);
  EXPECT_EQ(width(), first);
}

TEST_F(LabelTest, WrapsInsideItsBox) {
  Label* label = Label::createWithTTF(kText, kFont, 20, Size(120, 0));
  EXPECT_GE(label->getStringNumLines(), 3u);
  EXPECT_EQ(label->getContentSize().width, 120);
  auto [first, last] = inkColumns(label->getTexture());
  // This also fails for a blank picture, for which inkColumns gives -1.
  EXPECT_GE(first, 0);
  EXPECT_LT(last, 120);
  Label* lines = Label::createWithSystemFont("one\ntwo", "No Such Font", 20);
  EXPECT_EQ(lines->getStringNumLines(), 2u);
}

TEST_F(LabelTest, DrawsItsPictureOncePerChangeWhenAskedForIt) {
  Label* label = Label::createWithTTF("Hello", kFont, 20);
  label->setTextColor({255, 0, 0, 255});
  label->enableOutline({0, 0, 255, 255}, 2);
  label->setString("Hello again");
  engine::Texture* first = label->getTexture();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(label->getTexture(), first);  // no change, no new picture
  // Every setter before the picture was asked for shows in it.
  EXPECT_EQ(first->getPixelsWide(), static_cast<int>(std::ceil(label->getContentSize().width)));
  EXPECT_TRUE(hasPixel(first, 0xffffff00, 0xff000000));
  EXPECT_TRUE(hasPixel(first, 0xffffff00, 0x0000ff00));
  label->setTextColor({0, 255, 0, 255});
  engine::Texture* second = label->getTexture();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(hasPixel(second, 0xffffff00, 0x00ff0000));
  // With the old red gone, the second picture was drawn afresh and not over the first.
  EXPECT_FALSE(hasPixel(second, 0xffffff00, 0xff000000));
}

TEST_F(LabelTest, ShrinksToFitWhenAsked) {
  Label* label = Label::createWithTTF(kText, kFont, 40, Size(150, 60));
  label->setOverflow(Label::Overflow::SHRINK);
  EXPECT_LT(label->getRenderedFontSize(), 40);
  EXPECT_EQ(label->getContentSize(), Size(150, 60));
  // The size asked for stays 40; only the rendered size shrinks.
  EXPECT_EQ(label->getFontSize(), 40);
}

TEST_F(LabelTest, AlignsLinesInTheBox) {
  struct Case {
    TextHAlignment align;
    // The three bands do not overlap, so ink placed by the wrong alignment falls outside its
    // case's bounds. A blank picture fails as well, since its first column is -1.
    int minFirst, maxLast;
  } cases[] = {{TextHAlignment::LEFT, 0, 60},
               {TextHAlignment::CENTER, 70, 130},
               {TextHAlignment::RIGHT, 140, 200}};
  for (const Case& c : cases) {
    Label* label =
        Label::createWithTTF("ii", kFont, 20, Size(200, 50), c.align, TextVAlignment::CENTER);
    auto [first, last] = inkColumns(label->getTexture());
    EXPECT_GE(first, c.minFirst) << static_cast<int>(c.align);
    EXPECT_LE(last, c.maxLast) << static_cast<int>(c.align);
  }
}

TEST_F(LabelTest, TextColourAndOutlineAreDrawn) {
  Label* label = Label::createWithTTF("Bold", kFont, 30);
  label->setTextColor({255, 0, 0, 255});
  label->enableOutline({0, 0, 255, 255}, 3);
  EXPECT_TRUE(hasPixel(label->getTexture(), 0xffffff00, 0xff000000));
  EXPECT_TRUE(hasPixel(label->getTexture(), 0xffffff00, 0x0000ff00));
  // The text colour is kept apart from the node's own colour, which stays white.
  EXPECT_EQ(label->getColor(), engine::Color3B::white());
}

TEST_F(LabelTest, ShadowGlowAndBoldShowAndEffectsGoAway) {
  // Whether some pixel is mostly `channel` (0 red, 1 green, 2 blue), however transparent.
  auto tinted = [](const engine::Texture* texture, int channel) {
    for (int y = 0; y < texture->getPixelsHigh(); ++y) {
      for (int x = 0; x < texture->getPixelsWide(); ++x) {
        uint32_t p = texture->pixelAt(x, y);
        int rgb[3] = {static_cast<int>(p >> 24), static_cast<int>(p >> 16 & 0xff),
                      static_cast<int>(p >> 8 & 0xff)};
        // The remainders pick the other two channels: for blue, 2, they are 0 and 1. White or grey
        // pixels therefore never pass.
        bool dominant =
            rgb[channel] > 200 && rgb[(channel + 1) % 3] < 60 && rgb[(channel + 2) % 3] < 60;
        if ((p & 0xff) > 60 && dominant) return true;
      }
    }
    return false;
  };
  Label* label = Label::createWithTTF("Wide", kFont, 30);
  float plainWidth = label->getContentSize().width;
  EXPECT_FALSE(tinted(label->getTexture(), 1));
  label->enableShadow({0, 255, 0, 255}, Size(3, -3));
  EXPECT_TRUE(tinted(label->getTexture(), 1));
  label->enableGlow({0, 0, 255, 255});
  EXPECT_TRUE(tinted(label->getTexture(), 2));
  label->disableEffects();
  EXPECT_FALSE(tinted(label->getTexture(), 1));
  EXPECT_FALSE(tinted(label->getTexture(), 2));
  // The effects are off by now, as they were when `plainWidth` was taken, so the extra width comes
  // from the bold alone.
  label->enableBold();
  EXPECT_GT(label->getContentSize().width, plainWidth);
}

TEST_F(LabelTest, MissingFontFileIsLoggedAndStandsIn) {
  drawing_test::PictureFolder folder;
  // The capture has to exist before the label is made, because the missing font is logged during
  // creation.
  engine::LogCapture log;
  Label* label = Label::createWithTTF("text", "no_such_font.ttf", 20);
  ASSERT_NE(label, nullptr);
  EXPECT_GT(label->getContentSize().width, 0);
  EXPECT_EQ(log.count("missing asset: no_such_font.ttf"), 1);
}

}  // namespace
