/*
 * Checks the delayed particle burst of the ParticleSetup layer: which request fires, when, where
 * and with what sound. The fixture runs the layer in a scene and clears the audio record, so the
 * first event in a test is the burst's own. Emitters appear as children of the layer when a burst
 * fires, and the tests count them there.
 */
#include <gtest/gtest.h>

#include "game/foundation/particle_setup.h"
#include "platform/engine/director.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/scene.h"
#include "tests/game/toolkit_test_support.h"
#include "tests/harness/harness.h"

namespace {

class ParticleSetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Scene* scene = engine::Scene::create();
    layer_ = ParticleSetup::create();
    ASSERT_NE(layer_, nullptr);
    scene->addChild(layer_, 100);
    engine::Director::instance().runWithScene(scene);
    h_.step();
    h_.audio().clearEvents();
  }

  // The cast picks the particle systems out of the layer's children, so other nodes there do not
  // count.
  std::vector<engine::ParticleSystem*> emitters() const {
    std::vector<engine::ParticleSystem*> out;
    for (engine::Node* child : layer_->getChildren()) {
      if (auto* emitter = dynamic_cast<engine::ParticleSystem*>(child)) out.push_back(emitter);
    }
    return out;
  }

  harness::Harness h_{{1920, 1080}};
  toolkit_test::AssetPackPath pack_;
  ParticleSetup* layer_ = nullptr;
};

// The second call replaces the choice, position and delay of the first: the burst comes between
// 0.45 s and 0.55 s at (300, 400).
TEST_F(ParticleSetupTest, LaterCallBeforeTheFiringDecidesWhatFires) {
  layer_->ResetParticle(true, {1, 2}, 1.0f);
  layer_->ResetParticle(false, {300, 400}, 0.5f);
  h_.runFor(0.45);
  EXPECT_TRUE(emitters().empty());
  h_.runFor(0.1);
  ASSERT_EQ(emitters().size(), 1u);
  engine::ParticleSystem* burst = emitters()[0];
  EXPECT_EQ(burst->getPosition(), engine::Vec2(300, 400));
  EXPECT_EQ(burst->getLocalZOrder(), 10000);
  EXPECT_FLOAT_EQ(burst->getScaleX(), 1.875f);
  EXPECT_FLOAT_EQ(burst->getScaleY(), 1.40625f);
  ASSERT_EQ(h_.audio().events().size(), 1u);
  EXPECT_EQ(h_.audio().events()[0].file, "PARTICLE 1.mp3");
  // This runs past the first call's 1 s delay, to show that it adds no second burst or sound.
  h_.runFor(2.0);
  EXPECT_EQ(emitters().size(), 1u);
  EXPECT_EQ(h_.audio().events().size(), 1u);
}

// The stars stand at x = 960, half the 1920 width, instead of the position passed in. Finished
// emitters are not removed, so the second call brings the count to 2 even after 30 s.
TEST_F(ParticleSetupTest, StarsIgnoreThePositionAndStayAfterwards) {
  layer_->ResetParticle(true, {5, 5}, 0.0f);
  h_.step();
  h_.step();
  ASSERT_EQ(emitters().size(), 1u);
  EXPECT_EQ(emitters()[0]->getPosition(), engine::Vec2(960, 100));
  EXPECT_EQ(emitters()[0]->getLocalZOrder(), 9990);
  EXPECT_EQ(h_.audio().events().at(0).file, "PARTICLE.mp3");
  layer_->ResetParticle(true, {5, 5}, 0.0f);
  h_.runFor(30.0);
  EXPECT_EQ(emitters().size(), 2u);
}

}  // namespace
