#include "platform/skeleton/skeleton.h"

#include <gtest/gtest.h>

namespace {

std::string fixture(const std::string& name) {
  return std::string(ZEN_TEST_FIXTURES) + "/skeleton/" + name;
}

class SkeletonPose : public ::testing::Test {
 protected:
  // Must stay declared before pose: members are initialised in declaration order, and pose is
  // built from this pointer.
  std::shared_ptr<const skeleton::SkeletonData> data = skeleton::SkeletonData::load(
      fixture("hero.json"), skeleton::Atlas::load(fixture("hero.atlas")));
  skeleton::Skeleton pose{data};
};

// Expected values run a, b, c, d, then the world position. The bone's x axis is (a, c) and its y
// axis (b, d), so a quarter turn reads {0, -1, 1, 0}. The tolerance absorbs rounding in the sine
// and cosine.
void expectWorld(const skeleton::Bone& bone, const float (&expected)[6]) {
  const float actual[6] = {bone.a, bone.b, bone.c, bone.d, bone.worldX, bone.worldY};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4) << bone.data->name << i;
}

TEST_F(SkeletonPose, SetupPoseWorldTransforms) {
  expectWorld(*pose.findBone("hip"), {1, 0, 0, 1, 0, 10});
  expectWorld(*pose.findBone("arm"), {0, -1, 1, 0, 5, 10});  // turned a quarter
  expectWorld(*pose.findBone("head"), {2, 0, 0, 1, 0, 30});
  EXPECT_EQ(pose.findBone("tail"), nullptr);
  EXPECT_EQ(pose.findSlot("tail"), nullptr);
}

TEST_F(SkeletonPose, ChildrenFollowTheParentAndTheSkeletonPlacement) {
  skeleton::Bone& hip = *pose.findBone("hip");
  hip.rotation = 90;
  // The arm sits 5 along the hip's x axis, so a quarter turn at scale 3 puts it 15 above the hip:
  // 10 + 15 = 25. The head's offset of 20 up turns to 20 left and is still tripled, giving -60,
  // although its axes ignore the scale.
  hip.scaleX = hip.scaleY = 3;
  pose.updateWorldTransform();
  // The arm takes the hip's rotation and scale.
  expectWorld(*pose.findBone("arm"), {-3, 0, 0, -3, 0, 25});
  // The head keeps the hip's rotation but not its scale.
  expectWorld(*pose.findBone("head"), {0, -1, 2, 0, -60, 10});

  hip.setToSetupPose();
  pose.x = 100;
  // Mirroring flips the top row of the matrix and the x offset: the arm's 5 becomes 100 - 5 = 95,
  // and its b goes from -1 to 1.
  pose.scaleX = -1;
  pose.updateWorldTransform();
  expectWorld(*pose.findBone("arm"), {0, 1, 1, 0, 95, 10});
}

TEST_F(SkeletonPose, OnlyTranslationBonesIgnoreTheParentRotation) {
  auto data4 = skeleton::SkeletonData::load(fixture("hero4.json"),
                                            skeleton::Atlas::load(fixture("hero4.atlas")));
  ASSERT_NE(data4, nullptr);
  skeleton::Skeleton turned(data4);
  turned.bones()[0].rotation = 90;
  turned.updateWorldTransform();
  // The turned parent swings the child's position round to (-10, 0), yet the child's own axes stay
  // upright.
  expectWorld(turned.bones()[1], {1, 0, 0, 1, -10, 0});
}

// A child 10 along its parent under each way of inheriting: the parent turned a quarter and
// scaled 2 by 3, or mirrored (scaled -2 by 3) and not turned.
TEST(SkeletonInherit, ReflectionFreeModesDropTheParentsMirroring) {
  struct Case {
    const char* mode;
    float rotation, scaleX, scaleY;
    float world[6];  // a, b, c, d, worldX, worldY
  } cases[] = {
      // The parent's scale along its own axes, none of its rotation.
      {"noRotationOrReflection", 90, 2, 3, {2, 0, 0, 3, 0, 20}},
      // ... nor its mirroring.
      {"noRotationOrReflection", 0, -2, 3, {2, 0, 0, 3, -20, 0}},
      // The parent's rotation, none of its scale.
      {"noScaleOrReflection", 90, 2, 3, {0, -1, 1, 0, 0, 20}},
      // A mirrored parent reads as half a turn: its x axis, unmirrored.
      {"noScaleOrReflection", 0, -2, 3, {-1, 0, 0, -1, -20, 0}},
      // Where the mode that keeps the mirroring differs.
      {"noScale", 0, -2, 3, {-1, 0, 0, 1, -20, 0}},
  };
  for (const Case& c : cases) {
    std::string json =
        R"({"bones": [{"name": "root"}, {"name": "child", "parent": "root", "x": 10, "transform": ")" +
        std::string(c.mode) + R"("}]})";
    auto data = skeleton::SkeletonData::parse(json, skeleton::Atlas::load(fixture("hero.atlas")), 1,
                                              c.mode);
    ASSERT_NE(data, nullptr) << c.mode;
    skeleton::Skeleton pose(data);
    skeleton::Bone& root = pose.bones()[0];
    root.rotation = c.rotation;
    root.scaleX = c.scaleX;
    root.scaleY = c.scaleY;
    pose.updateWorldTransform();
    SCOPED_TRACE(std::string(c.mode) + " under a parent scaled " + std::to_string(c.scaleX));
    expectWorld(pose.bones()[1], c.world);
  }
}

TEST_F(SkeletonPose, RegionQuadsInDrawOrderWithTintAndTexture) {
  std::vector<skeleton::RegionQuad> quads;
  pose.regionQuads(quads);
  ASSERT_EQ(quads.size(), 3u);
  // Corners 0 and 2 are opposite ones, so these four values fix the whole 20 by 40 rectangle.
  EXPECT_FLOAT_EQ(quads[0].x[0], -10);  // body, bottom-left, on the hip at y 10
  EXPECT_FLOAT_EQ(quads[0].y[0], 10);
  EXPECT_FLOAT_EQ(quads[0].x[2], 10);
  EXPECT_FLOAT_EQ(quads[0].y[2], 50);
  // A quad names its picture in one of two ways: an atlas region sets page and leaves texture
  // null, a picture attachment does the reverse.
  EXPECT_EQ(quads[0].page, &data->atlas->pages[0]);
  EXPECT_EQ(quads[0].texture, nullptr);
  EXPECT_EQ(quads[1].color, (skeleton::Color{1, 0, 0, 128.0f / 255}));
  EXPECT_EQ(quads[2].blend, skeleton::BlendMode::Additive);

  pose.drawOrder() = {2, 0, 1};
  pose.color.a = 0.5f;
  pose.findSlot("arm")->color.a = 0;  // a hidden slot draws nothing
  pose.regionQuads(quads);
  // Slot 1, the arm, is hidden, so the order 2, 0, 1 leaves slot 2 and then the body. The count
  // also shows that the call replaces the old contents of the vector.
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[0].blend, skeleton::BlendMode::Additive);
  // The skeleton's alpha multiplies the slot's: 0.5 times the body's 1.
  EXPECT_FLOAT_EQ(quads[1].color.a, 0.5f);
}

TEST_F(SkeletonPose, PictureAttachmentIsCentredOnTheSlotBone) {
  int picture = 0;
  // Only the address of picture matters: the quad must hand the same pointer back.
  ASSERT_TRUE(pose.setPictureAttachment("head", &picture, 10, 20));
  EXPECT_FALSE(pose.setPictureAttachment("tail", &picture, 10, 20));
  std::vector<skeleton::RegionQuad> quads;
  pose.regionQuads(quads);
  const skeleton::RegionQuad& head = quads.back();
  EXPECT_EQ(head.texture, &picture);
  EXPECT_EQ(head.page, nullptr);
  EXPECT_FLOAT_EQ(head.x[0], -10);  // the head bone doubles x
  EXPECT_FLOAT_EQ(head.y[0], 20);
  EXPECT_FLOAT_EQ(head.x[2], 10);
  EXPECT_FLOAT_EQ(head.y[2], 40);
  // v grows downwards, so the bottom-left corner has v = 1.
  EXPECT_FLOAT_EQ(head.v[0], 1);
  EXPECT_FLOAT_EQ(head.u[2], 1);

  // The next picture takes the slot's place; the slots around it keep theirs.
  int next = 0;
  ASSERT_TRUE(pose.setPictureAttachment("head", &next, 4, 4));
  pose.regionQuads(quads);
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_EQ(quads.back().texture, &next);
  // Half of the width 4 is 2, doubled by the head bone to 4.
  EXPECT_NEAR(quads.back().x[0], -4, 1e-4);
  EXPECT_EQ(quads.front().page, &data->atlas->pages[0]);
}

TEST_F(SkeletonPose, SlotsOnlySetupPoseKeepsTheBones) {
  pose.findBone("arm")->rotation = 45;
  skeleton::Slot& arm = *pose.findSlot("arm");
  arm.color = {0, 0, 0, 0};
  ASSERT_TRUE(pose.setAttachment("arm", "arm-up"));
  ASSERT_TRUE(pose.setAttachment("body", ""));
  pose.drawOrder() = {2, 1, 0};

  pose.setSlotsToSetupPose();
  EXPECT_FLOAT_EQ(pose.findBone("arm")->rotation, 45);
  EXPECT_EQ(arm.color, (skeleton::Color{1, 0, 0, 128.0f / 255}));
  // Skin entries are found by slot index and name; the arm is slot 1. Comparing pointers shows
  // that the very same attachment came back.
  EXPECT_EQ(arm.attachment, data->defaultSkin()->find(1, "arm"));
  EXPECT_NE(pose.findSlot("body")->attachment, nullptr);
  EXPECT_EQ(pose.drawOrder(), (std::vector<int>{0, 1, 2}));

  pose.setToSetupPose();
  EXPECT_FLOAT_EQ(pose.findBone("arm")->rotation, 90);
}

TEST_F(SkeletonPose, ChosenSkinIsSearchedBeforeTheDefaultSkin) {
  auto data4 = skeleton::SkeletonData::load(fixture("hero4.json"),
                                            skeleton::Atlas::load(fixture("hero4.atlas")));
  ASSERT_NE(data4, nullptr);
  skeleton::Skeleton skinned(data4);
  EXPECT_FALSE(skinned.setSkin("blue"));
  ASSERT_TRUE(skinned.setSkin("red"));
  // Setup attachments are looked up by name through the chosen skin, so this has to follow setSkin
  // for red's pictures to appear.
  skinned.setSlotsToSetupPose();
  EXPECT_EQ(skinned.findSlot("body")->attachment->path, "arm");
  EXPECT_EQ(skinned.findSlot("head")->attachment->path, "head");  // from the default skin
  EXPECT_FALSE(skinned.setAttachment("head", "hat"));
}

}  // namespace
