/*
 * Runs SkeletonAnimation as a node in a live scene, with files from the asset pack. Stage brings
 * up the harness, the search path and a running scene; a test then adds a node and moves simulated
 * time on with the harness. Drawing goes to a backend that records triangles, so opacity and
 * hidden slots are checked on the vertices.
 */
#include <gtest/gtest.h>

#include "platform/engine/files.h"
#include "platform/engine/log.h"
#include "platform/engine/picture_stand_in.h"
#include "platform/engine/renderer.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite.h"
#include "platform/engine/texture_cache.h"
#include "platform/skeleton/skeleton_animation.h"
#include "tests/harness/capture_backend.h"
#include "tests/harness/harness.h"

namespace {
using skeleton::SkeletonAnimation;

// `h` is declared before `scene`, so the harness is up by the time Scene::create() runs.
struct Stage {
  harness::Harness h;
  engine::Scene* scene = engine::Scene::create();
  Stage() {
    engine::Files::instance().setSearchPaths({ZEN_ASSET_PACK_DIR});
    engine::Director::instance().runWithScene(scene);
    h.step();
  }
  // The search paths belong to a shared instance and would otherwise stay set for the tests that
  // follow.
  ~Stage() { engine::Files::instance().setSearchPaths({}); }
  // Null when the files do not load; otherwise the node is already in the scene.
  SkeletonAnimation* girl() {
    auto* node = SkeletonAnimation::createWithFiles("Anchor_Girl.json", "Anchor_Girl.atlas");
    if (node) scene->addChild(node);
    return node;
  }
};

TEST(SkeletonNode, PlaysTracksInSimulatedTimeAtItsTimeScale) {
  Stage s;
  SkeletonAnimation* girl = s.girl();
  ASSERT_NE(girl, nullptr);
  ASSERT_TRUE(girl->hasSkeleton());
  const skeleton::TrackEntry* entry = girl->setAnimation(0, "Idle_EB", false);
  ASSERT_NE(entry, nullptr);
  float duration = entry->duration();
  girl->setTimeScale(0.5f);
  // At half speed the animation takes twice its duration. One of 2 s would end at 4 s, so it is
  // still current at 3.95 s and gone at 4.05 s.
  s.h.runFor(duration * 2 - 0.05);
  EXPECT_NE(girl->getCurrent(0), nullptr);
  s.h.runFor(0.1);
  EXPECT_EQ(girl->getCurrent(0), nullptr);  // ended with nothing queued: the track is empty
}

TEST(SkeletonNode, NodesOnSharedDataKeepTheirOwnPoseAndOutliveEachOther) {
  Stage s;
  engine::RefPtr<SkeletonAnimation> first(s.girl());
  auto* second = SkeletonAnimation::createWithData(first->getSharedData());
  s.scene->addChild(second);
  first->setAnimation(0, "Idle", true);
  EXPECT_EQ(second->getCurrent(0), nullptr);
  first->removeFromParent();
  // The scene let go of the first node above and the test does so here. The second must go on
  // playing from the shared data without it.
  first.reset();
  second->setAnimation(0, "Tag_Idle", true);
  s.h.runFor(0.5);
  ASSERT_NE(second->getCurrent(0), nullptr);
  EXPECT_EQ(second->getCurrent(0)->name(), "Tag_Idle");
}

TEST(SkeletonNode, DrawsItsSlotsWithTheNodesOpacityAndHidesTransparentSlots) {
  Stage s;
  SkeletonAnimation* girl = s.girl();
  girl->setPosition(512, 200);
  // Declared before the renderer, whose backend keeps a pointer to it, and so destroyed after it.
  std::vector<harness::CapturedTriangles> draws;
  engine::Renderer renderer(std::make_unique<harness::CaptureBackend>(&draws));
  renderer.render(s.scene, {1024, 768});
  std::vector<engine::Vertex> vertices = harness::allVertices(draws);
  size_t all = vertices.size();
  ASSERT_GT(all, 0u);
  EXPECT_EQ(vertices[0].color.a, 255);

  girl->setOpacity(51);
  // The slot is still there with its attachment, but at alpha 0 it adds no vertices at all.
  girl->findSlot("MR")->color.a = 0;
  renderer.render(s.scene, {1024, 768});
  vertices = harness::allVertices(draws);
  // The comparison needs `draws` to hold the latest frame alone, not both frames together.
  EXPECT_EQ(vertices.size(), all - 6);  // one quad (two triangles) fewer
  EXPECT_EQ(vertices[0].color.a, 51);
  engine::Rect box = girl->getBoundingBox();
  EXPECT_TRUE(box.containsPoint({box.midX(), box.midY()}));
  EXPECT_GT(box.size.height, 100);
}

// A missing file of either kind gives null and a line in the log. An empty node is different: it
// is a real node without a skeleton, whose calls return null or do nothing, and it can be stepped
// in a scene.
TEST(SkeletonNode, BrokenFilesGiveNoNodeAndEmptyNodesDoNothing) {
  Stage s;
  engine::LogCapture capture;
  EXPECT_EQ(SkeletonAnimation::createWithFiles("Anchor_Girl.json", "Missing.atlas"), nullptr);
  EXPECT_EQ(SkeletonAnimation::createWithFiles("Missing.json", "Anchor_Girl.atlas"), nullptr);
  EXPECT_GE(capture.lines().size(), 2u);
  SkeletonAnimation* empty = SkeletonAnimation::createEmpty();
  s.scene->addChild(empty);
  EXPECT_EQ(empty->setAnimation(0, "Idle", true), nullptr);
  EXPECT_EQ(empty->findSlot("MR"), nullptr);
  empty->setToSetupPose();
  s.h.runFor(0.1);
  EXPECT_EQ(empty->getBoundingBox().size, engine::Size());
}

TEST(SkeletonNode, SlotPicturesArePlacedMirroredForSpritesAndMayKeepTheSlotsRotation) {
  Stage s;
  SkeletonAnimation* girl = s.girl();
  ASSERT_TRUE(girl->setSlotPicture("MS_EB1.png", "eyes", 4, 5, 30));
  const skeleton::RegionAttachment* eyes = girl->findSlot("eyes")->attachment;
  engine::Texture* picture = engine::TextureCache::instance().getTextureForKey("MS_EB1.png");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(eyes->width, picture->getPixelsWide());
  EXPECT_EQ(eyes->height, picture->getPixelsHigh());
  EXPECT_EQ(eyes->x, 4);
  EXPECT_EQ(eyes->rotation, 30);

  engine::Sprite* sprite = engine::Sprite::create("MS_EB2.png");
  ASSERT_TRUE(girl->setSlotPictureKeepingRotation(sprite, "eyes", 4, 5));
  // The attachment is looked up again after each change of picture, as the earlier pointer may no
  // longer be the slot's.
  eyes = girl->findSlot("eyes")->attachment;
  EXPECT_EQ(eyes->x, -4);  // the sprite form mirrors x
  // This call takes no angle: the 30 is left from the setSlotPicture call above.
  EXPECT_EQ(eyes->rotation, 30);

  // A missing picture's stand-in takes its place.
  ASSERT_TRUE(girl->setSlotPicture("Missing.png", "eyes", 0, 0, 0));
  EXPECT_EQ(girl->findSlot("eyes")->attachment->width, engine::kStandInSide);
  // Only an unknown slot makes the call fail; a missing picture, as just above, does not.
  EXPECT_FALSE(girl->setSlotPicture("MS_EB1.png", "no such slot", 0, 0, 0));
  // Builds the attachment and hands it back by value, without naming a slot to put it in.
  skeleton::RegionAttachment alone = girl->makeSlotPicture(picture, 1, 2, 3);
  EXPECT_EQ(alone.texture, picture);
  EXPECT_EQ(alone.y, 2);
}

}  // namespace

namespace {

// The names differ from those of the other tests in this file. A name that had been reported
// before might not be logged again, and the counts of 1 would then fail.
TEST(SkeletonNode, AMissingFileIsLoggedOnceHoweverOftenItIsAskedFor) {
  Stage s;
  engine::LogCapture capture;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(SkeletonAnimation::createWithFiles("Anchor_Girl.json", "Gone.atlas"), nullptr);
    EXPECT_EQ(SkeletonAnimation::createWithFiles("Gone.json", "Anchor_Girl.atlas"), nullptr);
  }
  EXPECT_EQ(capture.count("Gone.atlas"), 1);
  EXPECT_EQ(capture.count("Gone.json"), 1);
}

}  // namespace
