/*
 * Checks the helpers that add particle emitters to a scene and the loading banner that is put up
 * and taken down again. The fixture runs an empty scene with the audio record cleared, so that
 * children and sounds found later come from the helper under test. Emitters are followed through
 * the returned pointer, the banner's parts through their tags.
 */
#include <gtest/gtest.h>

#include "game/foundation/particle_bursts.h"
#include "game/foundation/toolkit_helpers.h"
#include "platform/engine/director.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/scene.h"
#include "tests/game/toolkit_test_support.h"
#include "tests/harness/harness.h"

namespace {

class BurstsAndBannerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene_ = engine::Scene::create();
    engine::Director::instance().runWithScene(scene_);
    h_.step();
    h_.audio().clearEvents();
  }

  harness::Harness h_;
  toolkit_test::AssetPackPath pack_;
  engine::Scene* scene_ = nullptr;
};

// An emitter added in the stopped state is already a child of the scene but makes no particles
// until resetSystem starts it. A missing plist gives null, so callers have to check the result.
TEST_F(BurstsAndBannerTest, StoppedParticleWaitsForItsReset) {
  engine::ParticleSystem* emitter =
      AddParticle(scene_, "ViewCmplt_StarParticle.plist", {10, 20}, true, false, 4);
  ASSERT_NE(emitter, nullptr);
  EXPECT_EQ(emitter->getParent(), scene_);
  EXPECT_EQ(emitter->getLocalZOrder(), 4);
  EXPECT_FALSE(emitter->isActive());
  h_.runFor(0.5);
  EXPECT_EQ(emitter->getParticleCount(), 0u);
  emitter->resetSystem();
  h_.runFor(0.2);
  EXPECT_GT(emitter->getParticleCount(), 0u);
  EXPECT_EQ(AddParticle(scene_, "No_Such.plist", {0, 0}, false, false, 0), nullptr);
}

TEST_F(BurstsAndBannerTest, CompleteBurstsPlayTheirSoundAndStay) {
  engine::ParticleSystem* phase = playParticlePhaseComplete(scene_);
  ASSERT_NE(phase, nullptr);
  EXPECT_EQ(phase->getPosition(), engine::Vec2(512, 184));
  EXPECT_EQ(phase->getLocalZOrder(), 10000000);
  EXPECT_EQ(phase->getPositionType(), engine::ParticleSystem::PositionType::Free);
  // With auto-removal off, both emitters are still children of the scene 30 s later; whoever wants
  // them gone has to remove them.
  EXPECT_FALSE(phase->isAutoRemoveOnFinish());
  engine::ParticleSystem* tool = playParticleToolComplete(scene_, {300, 300});
  ASSERT_NE(tool, nullptr);
  ASSERT_EQ(h_.audio().events().size(), 2u);
  EXPECT_EQ(h_.audio().events()[0].file, "ViewCmplt_StarParticle.mp3");
  EXPECT_EQ(h_.audio().events()[1].file, "ToolApplyParticle.mp3");
  h_.runFor(30.0);
  EXPECT_EQ(phase->getParent(), scene_);
  EXPECT_EQ(tool->getParent(), scene_);
}

// The banner depends on two globals: language 13 has a title and language 3 has none, and
// isIphone5 widens the background to 1.3.
TEST_F(BurstsAndBannerTest, LoadingBannerComesAndGoesByItsTags) {
  LanguageID = 13;
  isIphone5 = true;
  AddLoadingScreen(scene_);
  engine::Node* background = scene_->getChildByTag(kLoadingBackgroundTag);
  engine::Node* spinner = scene_->getChildByTag(kLoadingSpinnerTag);
  ASSERT_NE(background, nullptr);
  ASSERT_NE(spinner, nullptr);
  ASSERT_NE(scene_->getChildByTag(kLoadingTitleTag), nullptr);
  EXPECT_FLOAT_EQ(background->getScaleX(), 1.3f);
  EXPECT_EQ(spinner->getPosition(), engine::Vec2(512, 200));
  // Six frames are 0.1 s, so 20 degrees means 200 degrees a second.
  h_.stepFrames(6);
  EXPECT_NEAR(spinner->getRotation(), 20.0f, 1e-3f);
  RemoveLoadingScreen(scene_);
  EXPECT_EQ(scene_->getChildrenCount(), 0u);

  LanguageID = 3;
  AddLoadingScreen(scene_);
  EXPECT_EQ(scene_->getChildByTag(kLoadingTitleTag), nullptr);
  RemoveLoadingScreen(scene_);
  // The second removal finds no tagged children and must do nothing.
  RemoveLoadingScreen(scene_);
  EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

}  // namespace
