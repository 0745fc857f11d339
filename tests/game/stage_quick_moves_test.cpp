// Waits worked out from animation lengths never fall below zero: with a girl whose first pose is
// shorter than the 0.2 s taken off it, and an anchor whose hand-over is shorter than the 1.5 s
// taken off it, the next step comes at once, neither early nor lost. The quick skeletons are the
// fixtures in tests/fixtures/quick_skeletons, found before the asset pack; their pages have no
// pictures, so they are drawn empty.

#include <gtest/gtest.h>

#include <string>

#include "game/foundation/game_state.h"
#include "game/foundation/skeleton_queries.h"
#include "game/stage/proposeview.h"
#include "game/stage/winner_announcement.h"
#include "platform/engine/files.h"
#include "platform/engine/label.h"
#include "platform/skeleton/skeleton_animation.h"
#include "tests/game/stage_fixture.h"

namespace {

class QuickMovesTest : public StageTest {
 protected:
  void SetUp() override {
    engine::Files::instance().setSearchPaths(
        {std::string(ZEN_TEST_FIXTURES) + "/quick_skeletons", ZEN_ASSET_PACK_DIR});
  }

  static std::string track1(const skeleton::SkeletonAnimation* node) {
    const skeleton::TrackEntry* entry = node->getCurrent(1);
    return entry ? entry->name() : "";
  }
};

TEST_F(QuickMovesTest, TheRoseIsHandedOverAsSoonAsAQuickGirlAnswers) {
  auto* show = open<Proposeview>(&Proposeview::createScene, 13);
  ASSERT_NEAR(GetAnimationDuration(show->getGirl(), "Pose_step_1"), 0.1f, 1e-4);
  double start = skipCard(show->getIntroduction());
  runTo(start + 1.0 + 9.87 + 1.5 + 3.1 + 2.6);
  tapNode(show->getRow(1));
  double answer = h_.time() + 1.0 + Proposeview::LineSeconds(show->getChosenLine());
  skeleton::SkeletonAnimation* man = show->getContestantNode(1);
  runTo(answer - 0.03);
  EXPECT_EQ(man->findSlot("Rose")->color.a, 1.0f);
  EXPECT_NE(track1(show->getGirl()), "Pose_step_1");
  runTo(answer + 0.05);
  EXPECT_EQ(man->findSlot("Rose")->color.a, 0.0f);
  EXPECT_EQ(track1(man), "Propose_Idle_EB");
  EXPECT_EQ(track1(show->getGirl()), "Pose_step_2");
}

TEST_F(QuickMovesTest, AQuickAnchorLetsGoOfTheSashAsSheStartsHerHandOver) {
  auto* show = open<WinnerAnnouncement>(&WinnerAnnouncement::createScene, 17);
  skeleton::SkeletonAnimation* anchor = show->getAnchor();
  ASSERT_NEAR(GetAnimationDuration(anchor, "Tag_on_Boy"), 0.3f, 1e-4);
  double start = skipCard(show->getIntroduction());
  runTo(start + 21.2);
  EXPECT_EQ(anchor->findSlot("MR")->color.a, 1.0f);
  runTo(start + 21.23 + 0.05);
  EXPECT_EQ(anchor->findSlot("MR")->color.a, 0.0f);
}

}  // namespace
