/*
 * Reads texture atlases in the older and the newer text layout and checks the pages and regions
 * that result. Files go through load, while the malformed cases are passed as text to parse, so
 * each fault sits next to the message expected for it. A refused atlas gives null together with a
 * log line that names both the file and the fault.
 */
#include "platform/skeleton/atlas.h"

#include <gtest/gtest.h>

#include "platform/engine/log.h"

namespace {

std::string fixture(const std::string& name) {
  return std::string(ZEN_TEST_FIXTURES) + "/skeleton/" + name;
}

TEST(SkeletonAtlas, ReadsTheOlderLayout) {
  auto atlas = skeleton::Atlas::load(fixture("hero.atlas"));
  ASSERT_NE(atlas, nullptr);
  ASSERT_EQ(atlas->pages.size(), 1u);
  const skeleton::AtlasPage& page = atlas->pages[0];
  EXPECT_EQ(page.name, "hero.png");
  // The picture is looked for beside the atlas file, so the path is the atlas's directory plus the
  // page name.
  EXPECT_EQ(page.path, fixture("hero.png"));
  EXPECT_EQ(page.width, 128);
  EXPECT_EQ(page.height, 64);
  EXPECT_EQ(page.format, "RGBA8888");
  EXPECT_EQ(page.minFilter, "Linear");
  EXPECT_FALSE(page.repeatX || page.repeatY);

  ASSERT_EQ(atlas->regions.size(), 4u);
  const skeleton::AtlasRegion* arm = atlas->findRegion("arm");
  ASSERT_NE(arm, nullptr);
  EXPECT_EQ(arm->degrees, 90);
  EXPECT_EQ(arm->x, 30);
  // Width and height are those of the upright picture, even though it is stored turned by 90
  // degrees. The original size and the offsets describe the picture before its empty border was
  // stripped.
  EXPECT_EQ(arm->width, 8);
  EXPECT_EQ(arm->height, 16);
  EXPECT_EQ(arm->originalWidth, 10);
  EXPECT_EQ(arm->offsetY, 2);
  // Turned, it covers 16 x 8 pixels of the page.
  EXPECT_FLOAT_EQ(arm->u, 30.0f / 128);
  // The turned region is 16 pixels wide on the page, so its right edge is 30 + 16 = 46. Using the
  // upright width of 8 would give 38.
  EXPECT_FLOAT_EQ(arm->u2, 46.0f / 128);
  EXPECT_FLOAT_EQ(arm->v2, 10.0f / 64);
  EXPECT_EQ(atlas->findRegion("head")->index, 0);
  EXPECT_EQ(atlas->findRegion("cape"), nullptr);
}

TEST(SkeletonAtlas, ReadsTheNewerLayoutWithSeveralPages) {
  auto atlas = skeleton::Atlas::load(fixture("hero4.atlas"));
  ASSERT_NE(atlas, nullptr);
  ASSERT_EQ(atlas->pages.size(), 2u);
  EXPECT_TRUE(atlas->pages[0].repeatX && atlas->pages[0].repeatY);
  EXPECT_TRUE(atlas->pages[0].premultipliedAlpha);
  EXPECT_EQ(atlas->pages[0].magFilter, "Linear");
  EXPECT_EQ(atlas->pages[1].name, "extra.png");

  const skeleton::AtlasRegion* body = atlas->findRegion("body");
  EXPECT_EQ(body->originalWidth, 20);  // no offsets line: the packed size
  const skeleton::AtlasRegion* arm = atlas->findRegion("arm");
  EXPECT_EQ(arm->degrees, 90);
  EXPECT_EQ(arm->offsetX, 1);
  EXPECT_EQ(arm->originalHeight, 20);
  const skeleton::AtlasRegion* head = atlas->findRegion("head");
  // The region belongs to the second page, and its texture coordinates are fractions of that
  // page's size. A u2 of 1 means it reaches the page's right edge.
  EXPECT_EQ(head->page, 1);
  EXPECT_EQ(head->index, 2);
  EXPECT_FLOAT_EQ(head->u2, 1.0f);
}

TEST(SkeletonAtlas, BrokenAtlasesGiveNullAndALogLine) {
  struct Case {
    const char* text;
    const char* fault;
  };
  // Bounds are x, y, width and height. On an 8 x 8 page, x 4 plus width 8 ends at 12 and is
  // refused. The case with 2147483647 is the largest int plus a width of 1: a plain int sum would
  // overflow, so the range check has to cope with that to report the region as outside.
  const Case cases[] = {
      {"", "no pages"},
      {"size: 2,2\n", "before the first page"},
      {"a.png\nsize: 8,8\nr\n  xy: 0, x\n  size: 2, 2\n", "not a whole number"},
      {"a.png\nsize: 8,8\nr\n  xy: 0, 0\n", "without a position and size"},
      {"a.png\nsize: 8,8\nr\n  bounds: 4, 4, 8, 2\n", "outside its page"},
      {"a.png\nsize: 8,8\nr\n  bounds: 2147483647, 0, 1, 1\n", "outside its page"},
      {"a.png\nr\n  bounds: 0, 0, 1, 1\n", "without a size"},
      {"a.png\nsize: 8,8\nr\n  bounds: 0, 0, 1, 1\n  rotate: 45\n", "rotate must be"},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps a line logged by an earlier one from satisfying the
    // checks.
    engine::LogCapture log;
    EXPECT_EQ(skeleton::Atlas::parse(c.text, "", "case.atlas"), nullptr) << c.text;
    EXPECT_TRUE(log.contains(c.fault)) << c.text;
    EXPECT_TRUE(log.contains("case.atlas")) << c.text;
  }
}

TEST(SkeletonAtlas, MissingOrBrokenFilesGiveNullAndALogLine) {
  engine::LogCapture log;
  EXPECT_EQ(skeleton::Atlas::load(fixture("nowhere.atlas")), nullptr);
  EXPECT_TRUE(log.contains("nowhere.atlas: cannot read"));
  EXPECT_EQ(skeleton::Atlas::load(fixture("broken.atlas")), nullptr);
  // Faults in the text also carry the line number, which the message for an unreadable file has no
  // use for.
  EXPECT_TRUE(log.contains("broken.atlas, line 4: not a whole number"));
}

}  // namespace
