/*
 * Checks the helpers that build sprites, labels and skeleton nodes under a parent, along with
 * formatted text, saved counters and the point test. Apart from the table of window sizes, the
 * tests share a fixture with a 1920x1080 window, so design scaling shows up as 1.875 across and
 * 1.40625 down. The fixture also keeps one parent layer alive for each test. Missing assets and
 * bad formats are expected to give a usable result and a log line, not a failure.
 */
#include <gtest/gtest.h>

#include "game/foundation/design_space.h"
#include "game/foundation/node_builders.h"
#include "game/foundation/toolkit_helpers.h"
#include "platform/engine/label.h"
#include "platform/engine/layer.h"
#include "platform/engine/log.h"
#include "platform/engine/picture_stand_in.h"
#include "platform/engine/settings.h"
#include "platform/engine/sprite.h"
#include "tests/game/toolkit_test_support.h"
#include "tests/harness/harness.h"

namespace {

struct FactorCase {
  engine::Size window;
  float sx;
  float sy;
};

// A wide window is measured against 1024x768 and a tall one against 768x1024, each axis by itself:
// 1920 / 1024 = 1.875 and 1080 / 768 = 1.40625. A square window divides both sides by 1024, so
// 1000 gives 0.9765625 twice.
TEST(DesignFactorsTest, FollowTheWindowShape) {
  const FactorCase cases[] = {
      {{1024, 768}, 1.0f, 1.0f},
      {{2048, 1536}, 2.0f, 2.0f},
      {{1920, 1080}, 1.875f, 1.40625f},
      {{768, 1024}, 1.0f, 1.0f},
      {{1000, 1000}, 0.9765625f, 0.9765625f},
  };
  for (const FactorCase& c : cases) {
    DesignFactors f = DesignFactorsFor(c.window);
    EXPECT_FLOAT_EQ(f.sx, c.sx) << c.window.width << "x" << c.window.height;
    EXPECT_FLOAT_EQ(f.sy, c.sy) << c.window.width << "x" << c.window.height;
  }
  EXPECT_FLOAT_EQ(DesignFactorsFor({1920, 1080}).average(), (1.875f + 1.40625f) / 2);
}

class BuildersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SkeletonDataCache::resetAtStartUp();
    parent_ = engine::Layer::create();
    // This hold is given back in TearDown, which runs before the fixture's members are destroyed,
    // so the layer is released while the harness still exists.
    parent_->retain();
  }
  void TearDown() override { parent_->release(); }

  harness::Harness h_{{1920, 1080}};
  toolkit_test::AssetPackPath pack_;
  engine::Layer* parent_ = nullptr;
};

TEST_F(BuildersTest, SpriteIsDesignScaledAndAddedAtItsZ) {
  engine::Sprite* sprite = createSprite(parent_, {"Arrow_Hint.png", {100.0f, 200.0f}, 7});
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getParent(), parent_);
  EXPECT_EQ(sprite->getLocalZOrder(), 7);
  // The position stays as given; only the picture's size is stretched by the window's factors.
  EXPECT_EQ(sprite->getPosition(), engine::Vec2(100, 200));
  EXPECT_FLOAT_EQ(sprite->getScaleX(), 1.875f);
  EXPECT_FLOAT_EQ(sprite->getScaleY(), 1.40625f);
  EXPECT_GT(sprite->getContentSize().width, 0);
}

TEST_F(BuildersTest, MissingPictureGivesAStandInSpriteAndOneLogLine) {
  engine::LogCapture log;
  engine::Sprite* sprite = createSprite(parent_, {"No_Such_Picture.png", engine::Vec2(5, 6)});
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getParent(), parent_);
  EXPECT_EQ(sprite->getContentSize(), engine::Size(engine::kStandInSide, engine::kStandInSide));
  EXPECT_EQ(log.count("No_Such_Picture.png"), 1);
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(BuildersTest, MissingFontAndSkeletonGiveEmptyNodes) {
  // Without its font the label has no width, yet its parent, tag and z-order are set, so code that
  // looks it up by tag still finds it.
  engine::Label* label = createLabel(
      parent_, {"Hello", "No_Such_Font.ttf", {10, 20}, 30, engine::Color3B(255, 0, 0), 42});
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getParent(), parent_);
  EXPECT_EQ(label->getTag(), 42);
  EXPECT_EQ(label->getLocalZOrder(), 1);
  EXPECT_EQ(label->getContentSize().width, 0);

  skeleton::SkeletonAnimation* node =
      createSkeletonAnimation(parent_, "No_Such.json", "No_Such.atlas", 0.5f, {1, 2}, 3);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->getParent(), parent_);
  EXPECT_FALSE(node->hasSkeleton());
  EXPECT_EQ(node->getLocalZOrder(), 3);
}

TEST_F(BuildersTest, SkeletonComesFromTheCacheWithoutAnAnimation) {
  skeleton::SkeletonAnimation* first =
      createSkeletonAnimation(parent_, "Anchor_Girl.json", "Anchor_Girl.atlas", 0.5f, {1, 2}, 3);
  skeleton::SkeletonAnimation* second =
      createSkeletonAnimation(parent_, "Anchor_Girl.json", "Anchor_Girl.atlas", 0.7f, {1, 2}, 3);
  ASSERT_TRUE(first->hasSkeleton());
  // Both nodes point to the same loaded data although their scales differ, so the scale belongs to
  // the node and not to the cache.
  EXPECT_EQ(first->getSharedData(), second->getSharedData());
  EXPECT_FLOAT_EQ(first->getScaleX(), 0.5f);
  EXPECT_FLOAT_EQ(first->getScaleY(), 0.5f);
  EXPECT_EQ(first->getCurrent(0), nullptr);

  skeleton::SkeletonAnimation* withData =
      createSkeletonAnimationWithData(parent_, first->getSharedData(), 0.5f, {0, 0}, 0);
  // Unlike the builder above, which leaves track 0 empty, this one starts "Idle" in a loop.
  ASSERT_NE(withData->getCurrent(0), nullptr);
  EXPECT_EQ(withData->getCurrent(0)->name(), "Idle");
  EXPECT_TRUE(withData->getCurrent(0)->loop());
}

TEST_F(BuildersTest, LabelsApplyTheirColour) {
  engine::Label* label =
      createLabel(parent_, {"Score", "Arial", {10, 20}, 30, engine::Color3B(1, 2, 3), 9, true});
  EXPECT_EQ(label->getTextColor().r, 1);
  EXPECT_EQ(label->getTextColor().b, 3);
  EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.5f, 0.7f));
  EXPECT_FLOAT_EQ(label->getScaleX(), 1.875f);

  engine::Label* ttf =
      createLabel(parent_, {"Score", "Marker Felt.ttf", {10, 20}, 30, engine::Color3B(4, 5, 6), 9});
  EXPECT_EQ(ttf->getTextColor().r, 4);
  EXPECT_EQ(ttf->getTextColor().b, 6);
  EXPECT_GT(ttf->getContentSize().width, 0);
}

TEST_F(BuildersTest, FormattedTextIsOwnedAndRefusesForeignConversions) {
  // Both texts are made before either is checked: with a buffer shared between calls, the second
  // would overwrite the first.
  std::string first = getFormatedString("Score %d", 7);
  std::string second = getFormatedString("%03d pts", 5);
  EXPECT_EQ(first, "Score 7");
  EXPECT_EQ(second, "005 pts");
  EXPECT_EQ(getFormatedString("100%% of %d", 3), "100% of 3");
  engine::LogCapture log;
  // The helper fills in one whole number. A conversion of another type, or a second one, brings
  // the format back untouched and logs a line, which makes the two lines counted below.
  EXPECT_EQ(getFormatedString("%s", 3), "%s");
  EXPECT_EQ(getFormatedString("%d and %d", 3), "%d and %d");
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(BuildersTest, SettingCountersStartAtZeroAndFlush) {
  EXPECT_EQ(GetValueForKey("Coins"), 0);
  IncrementItem("Coins");
  IncrementItem("Coins");
  DecrementItem("Coins");
  EXPECT_EQ(GetValueForKey("Coins"), 1);
  // The value is read from the saved settings without a separate save, so the counter calls must
  // have written it themselves: 0 + 1 + 1 - 1 = 1.
  EXPECT_EQ(std::get<int>(h_.settings().saved().at("Coins")), 1);
}

TEST_F(BuildersTest, PointTestUsesTheBoxOrTheCarriedCentre) {
  engine::Sprite* sprite = createSprite(parent_, {"Arrow_Hint.png", {300.0f, 300.0f}});
  engine::Size size = sprite->getContentSize();
  EXPECT_TRUE(isObjectIntersect({300, 300}, sprite, parent_));
  // The content size is unscaled. The drawn sprite reaches 1.875 / 2 = 0.9375 widths from its
  // centre, so two widths away is clearly outside.
  EXPECT_FALSE(isObjectIntersect({300 + size.width * 2, 300}, sprite, parent_));

  engine::Layer* space = engine::Layer::create();
  parent_->addChild(space);
  space->setPosition(100, 0);
  // Carried into `space`, the centre is at (200, 300) and the box is unscaled.
  EXPECT_TRUE(isObjectIntersect({200 + size.width * 0.45f, 300}, sprite, space));
  // The unscaled box reaches half a width from the centre, so 0.45 is inside and 0.55 outside.
  // With the scaled box 0.55 would still be inside, which is how the two are told apart.
  EXPECT_FALSE(isObjectIntersect({200 + size.width * 0.55f, 300}, sprite, space));
}

}  // namespace
