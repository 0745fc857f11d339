/*
 * Checks the helpers that hide and show skeleton slots, look up animations and log what a skeleton
 * holds. The fixture retains one skeleton for the length of a test and releases it in TearDown.
 * Results are read from slot alpha, return values, the node's user data and captured log lines, so
 * the wording and number of log lines are part of what is checked.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "game/foundation/skeleton_queries.h"
#include "platform/engine/log.h"
#include "platform/skeleton/skeleton_data.h"
#include "tests/game/toolkit_test_support.h"
#include "tests/harness/harness.h"

namespace {

// findSlot's result is used unchecked, so the slot must exist in the skeleton.
float Alpha(skeleton::SkeletonAnimation* node, const char* slot) {
  return node->findSlot(slot)->color.a;
}

class SkeletonQueriesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    girl_ = toolkit_test::AnchorGirl();
    ASSERT_NE(girl_, nullptr);
    // Held until TearDown, because the skeleton has no parent node to keep it.
    girl_->retain();
  }
  void TearDown() override { girl_->release(); }

  harness::Harness h_;
  toolkit_test::AssetPackPath pack_;
  skeleton::SkeletonAnimation* girl_ = nullptr;
};

TEST_F(SkeletonQueriesTest, EmptyFragmentHidesEverySlotAndLogsEachLook) {
  engine::LogCapture log;
  HideSlotSubStr(girl_, "");
  for (const skeleton::SlotData& slot : girl_->getData()->slots) {
    EXPECT_EQ(Alpha(girl_, slot.name.c_str()), 0.0f) << slot.name;
  }
  EXPECT_EQ(log.count("Slot "), 10);
  EXPECT_EQ(log.count("Str "), 10);
  EXPECT_EQ(log.count("Hidden "), 10);
  // Ten slots are numbered from 0, so the last one is 9.
  EXPECT_TRUE(log.contains("Hidden 9"));
}

TEST_F(SkeletonQueriesTest, FragmentIsCaseSensitive) {
  engine::LogCapture log;
  HideSlotSubStr(girl_, "arm");
  EXPECT_EQ(Alpha(girl_, "arm_l"), 0.0f);
  EXPECT_EQ(Alpha(girl_, "arm_r"), 0.0f);
  EXPECT_EQ(Alpha(girl_, "dress"), 1.0f);
  EXPECT_EQ(log.count("Hidden "), 2);
  // Two letters in the wrong case match nothing: the slot named MR keeps its alpha of 1.
  HideSlotSubStr(girl_, "mr");
  EXPECT_EQ(Alpha(girl_, "MR"), 1.0f);

  ShowSlotSubStr(girl_, "arm_");
  EXPECT_EQ(Alpha(girl_, "arm_l"), 1.0f);
  EXPECT_EQ(log.count("show "), 2);
}

// Hiding sets a slot's alpha to 0 and showing sets it back to 1. Unknown names, a null node and an
// empty skeleton are passed in to show that they are tolerated.
TEST_F(SkeletonQueriesTest, HideAndShowByNameIgnoreUnknownSlots) {
  HideSlot(girl_, "MR");
  EXPECT_EQ(Alpha(girl_, "MR"), 0.0f);
  HideSlot(girl_, "no_such_slot");
  ShowSlot(girl_, "no_such_slot");
  ShowSlot(girl_, "MR");
  EXPECT_EQ(Alpha(girl_, "MR"), 1.0f);
  HideSlot(nullptr, "MR");
  HideSlotSubStr(skeleton::SkeletonAnimation::createEmpty(), "");
}

// Zero means that the name was not found, and the lookup is case-sensitive: idle does not find
// Idle.
TEST_F(SkeletonQueriesTest, DurationOfUnknownIsZeroAndOfADoubledNameTheFirst) {
  EXPECT_EQ(GetAnimationDuration(girl_, "NoSuchAnimation"), 0.0f);
  EXPECT_EQ(GetAnimationDuration(girl_, "idle"), 0.0f);

  // A copy of the data is changed, not the data that girl_ uses. The appended Idle lasts 5 s
  // longer, so the duration tells which of the two was found.
  auto doubled = std::make_shared<skeleton::SkeletonData>(*girl_->getData());
  skeleton::Animation copy = doubled->animations.front();
  ASSERT_EQ(copy.name, "Idle");
  float first = copy.duration;
  copy.duration = first + 5.0f;
  doubled->animations.push_back(copy);
  auto* node = skeleton::SkeletonAnimation::createWithData(doubled);
  EXPECT_FLOAT_EQ(GetAnimationDuration(node, "Idle"), first);
  EXPECT_GT(first, 0.0f);
}

TEST_F(SkeletonQueriesTest, RunningAnimationComparesTrackZeroExactly) {
  // No animation has been set on track 0 yet, and the answer is false.
  EXPECT_FALSE(CompareRunningAnimation(girl_, "Idle"));
  girl_->setAnimation(0, "Idle_EB", true);
  EXPECT_TRUE(CompareRunningAnimation(girl_, "Idle_EB"));
  // A shared beginning is not enough: Idle does not match the running Idle_EB.
  EXPECT_FALSE(CompareRunningAnimation(girl_, "Idle"));
}

TEST_F(SkeletonQueriesTest, NoTapAnimationGivesNotFoundAndStoresNothing) {
  // "Tag_Idle" and "Tag_on_Boy" are close, but not taps.
  EXPECT_EQ(GetRandomTapAnimation(girl_), "NOTFOUND");
  EXPECT_EQ(girl_->getUserData(), nullptr);
  EXPECT_EQ(GetRandomTapAnimation(nullptr), "NOTFOUND");
}

// Names are lower-cased before the search, so HeadTAP matches as well as Tap_1.
TEST_F(SkeletonQueriesTest, TapAnimationIsDrawnAmongLowerCasedMatches) {
  skeleton::SkeletonAnimation* taps = toolkit_test::TapFixture();
  ASSERT_NE(taps, nullptr);
  bool seen[2] = {false, false};
  for (int i = 0; i < 40; ++i) {
    std::string name = GetRandomTapAnimation(taps);
    // The user data holds the index among the matches as a plain integer, not an address. Index 0
    // therefore reads like a null pointer, and it is the returned name that tells it from
    // NOTFOUND.
    auto index = reinterpret_cast<uintptr_t>(taps->getUserData());
    ASSERT_LT(index, 2u);
    EXPECT_EQ(name, index == 0 ? "Tap_1" : "HeadTAP");
    seen[index] = true;
  }
  // A fair draw between two would miss one of them in 40 tries about twice in a trillion runs.
  EXPECT_TRUE(seen[0] && seen[1]);
}

TEST_F(SkeletonQueriesTest, PrintersLogEveryEntry) {
  engine::LogCapture log;
  PrintAllAnimation(girl_);
  EXPECT_EQ(log.lines().size(), girl_->getData()->animations.size());
  EXPECT_TRUE(log.contains("Idle,"));
  log.clear();
  PrintAllSlots(girl_);
  PrintAllBones(girl_);
  PrintAllBonesPosition(girl_);
  // Ten slots, eight bones and eight bone positions give 26 lines; the X: text comes from the
  // positions alone.
  EXPECT_EQ(log.lines().size(), 10u + 8u + 8u);
  EXPECT_EQ(log.count("X:"), 8);
}

}  // namespace
