/*
 * Checks which pictures the cache keeps from frame to frame and when it lets them go. A key is
 * looked up with find and, if absent, offered with make; endFrame closes the frame. make gives a
 * new picture when the key was also offered in the frame before and its pixels fit under the limit
 * passed to the constructor. A picture that is neither found nor made during a frame is dropped at
 * its end.
 */
#include "platform/engine/picture_cache.h"

#include <gtest/gtest.h>

using engine::PictureCache;

namespace {

// Fields not set here keep their defaults, so equal arguments give equal keys. The default size is
// 100 pixels.
PictureCache::Key keyOf(uint64_t texture, int width = 10, int height = 10) {
  PictureCache::Key key;
  key.texture = texture;
  key.width = width;
  key.height = height;
  return key;
}

TEST(PictureCacheTest, APictureIsKeptFromTheSecondFrameInARowThatDrawsIt) {
  PictureCache cache(1000);
  PictureCache::Key key = keyOf(1);
  EXPECT_EQ(cache.find(key), nullptr);
  EXPECT_EQ(cache.make(key), nullptr) << "drawn once is not yet worth keeping";
  cache.endFrame();
  EXPECT_EQ(cache.find(key), nullptr);
  PictureCache::Picture* made = cache.make(key);
  ASSERT_NE(made, nullptr);
  made->opaque = true;
  EXPECT_EQ(cache.pixelsKept(), 100u);
  cache.endFrame();
  const PictureCache::Picture* found = cache.find(key);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->image, made->image);
  EXPECT_TRUE(found->opaque);
}

TEST(PictureCacheTest, WhatAFrameDoesNotDrawIsDropped) {
  PictureCache cache(1000);
  PictureCache::Key kept = keyOf(1), other = keyOf(2);
  cache.make(kept);
  cache.make(other);
  cache.endFrame();
  ASSERT_NE(cache.make(kept), nullptr);
  cache.endFrame();
  // A frame that draws neither: the picture goes, and so does the other key's first sighting.
  cache.endFrame();
  EXPECT_EQ(cache.find(kept), nullptr);
  EXPECT_EQ(cache.pixelsKept(), 0u);
  // Null because this counts as a first sighting again.
  EXPECT_EQ(cache.make(other), nullptr);
}

TEST(PictureCacheTest, KeysDifferingInAnyPartAreApart) {
  PictureCache cache(100000);
  PictureCache::Key base = keyOf(1);
  std::vector<PictureCache::Key> variants(8, base);
  // Entry 0 stays the base; the other seven differ from it in one field each. They need 810 pixels
  // together, well under the limit, so no picture is refused for room.
  variants[1].texture = 2;
  variants[2].version = 1;
  variants[3].texels[2] = 5;
  variants[4].transform[2] = 65536;
  variants[5].sampling = 1;
  variants[6].height = 11;
  variants[7].tint = 0x808080ff;
  for (const auto& key : variants) cache.make(key);
  cache.endFrame();
  for (const auto& key : variants) ASSERT_NE(cache.make(key), nullptr);
  cache.endFrame();
  for (size_t i = 0; i < variants.size(); ++i) {
    for (size_t j = 0; j < variants.size(); ++j) {
      EXPECT_EQ(variants[i] == variants[j], i == j) << i << " " << j;
    }
    EXPECT_NE(cache.find(variants[i]), nullptr) << i;
  }
}

TEST(PictureCacheTest, ThePixelsKeptStayUnderTheLimit) {
  PictureCache cache(250);
  PictureCache::Key keys[] = {keyOf(1), keyOf(2), keyOf(3)};  // 100 pixels each
  for (const auto& key : keys) cache.make(key);
  cache.endFrame();
  EXPECT_NE(cache.make(keys[0]), nullptr);
  EXPECT_NE(cache.make(keys[1]), nullptr);
  // A third 100 would make 300, over the limit of 250.
  EXPECT_EQ(cache.make(keys[2]), nullptr);
  EXPECT_EQ(cache.pixelsKept(), 200u);
  // Once room is made, the third is kept.
  cache.endFrame();
  // Finding keys[0] counts as drawing it, while keys[1] goes unused and is dropped at the end of
  // this frame.
  cache.find(keys[0]);
  cache.make(keys[2]);
  cache.endFrame();
  cache.find(keys[0]);
  EXPECT_NE(cache.make(keys[2]), nullptr);
  EXPECT_EQ(cache.pixelsKept(), 200u);
}

}  // namespace
