/*
 * Draws a timer over an opaque white 8 by 8 texture offscreen and compares the covered pixels, as
 * text, with the shape expected of a bar or a radial sweep. One more test reads the percentage
 * back after out-of-range input and while actions change it over harness time. The fixture builds
 * a new timer for each test, so type, midpoint and percentage do not carry over.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/action_progress.h"
#include "platform/engine/pixman_backend.h"
#include "platform/engine/progress_timer.h"
#include "platform/engine/renderer.h"
#include "platform/engine/scene.h"
#include "tests/harness/harness.h"

using engine::ProgressTimer;
using engine::Vec2;

namespace {

class ProgressTimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    texture_ = engine::Texture::createWithPixels(
        8, 8, std::vector<uint8_t>(8 * 8 * 4, 255));  // opaque white
    timer_ = ProgressTimer::create(engine::Sprite::createWithTexture(texture_.get()));
    timer_->setAnchorPoint({0, 0});
  }
  // Which of the picture's 8 x 8 pixels are covered, as rows of '#' and '.', top row first.
  std::string coverage() {
    auto backend = engine::PixmanBackend::createOffscreen(8, 8);
    // The pointer is taken before the move gives the backend to the renderer, and may be used only
    // while that renderer lives.
    engine::PixmanBackend* canvas = backend.get();
    engine::Renderer renderer(std::move(backend));
    renderer.render(timer_.get(), {8, 8}, {0, 0, 0, 0});
    std::string rows;
    for (int y = 0; y < 8; ++y) {
      // The canvas is cleared to zero and the texture is 255 throughout, so the low byte tells
      // covered from bare; exactly 128 counts as bare.
      for (int x = 0; x < 8; ++x) rows += (canvas->pixelAt(x, y) & 0xff) > 128 ? '#' : '.';
      rows += '\n';
    }
    return rows;
  }
  harness::Harness harness_;
  engine::RefPtr<engine::Texture> texture_;
  engine::RefPtr<ProgressTimer> timer_;
};

TEST_F(ProgressTimerTest, BarFillsFromItsMidpoint) {
  timer_->setType(ProgressTimer::Type::BAR);
  timer_->setMidpoint({0, 0.5f});
  timer_->setBarChangeRate({1, 0});
  timer_->setPercentage(25);
  std::string quarter;
  // A quarter of 8 columns is 2, growing right from midpoint x 0; the change rate of 1 and 0
  // leaves the height full.
  for (int row = 0; row < 8; ++row) quarter += "##......\n";
  EXPECT_EQ(coverage(), quarter);
  // Midpoint y 0 is the bottom edge, so half of 8 rows fills the last four printed lines.
  timer_->setMidpoint({1, 0});
  timer_->setBarChangeRate({0, 1});
  timer_->setPercentage(50);
  EXPECT_EQ(coverage(),
            "........\n........\n........\n........\n"
            "########\n########\n########\n########\n");
}

TEST_F(ProgressTimerTest, RadialSweepsClockwiseFromTwelve) {
  timer_->setPercentage(25);
  EXPECT_EQ(coverage(),
            "....####\n....####\n....####\n....####\n"
            "........\n........\n........\n........\n");
  timer_->setPercentage(75);
  EXPECT_EQ(coverage(),
            "....####\n....####\n....####\n....####\n"
            "########\n########\n########\n########\n");
}

TEST_F(ProgressTimerTest, PercentageIsClampedAndDrivenByActions) {
  timer_->setPercentage(140);
  EXPECT_EQ(timer_->getPercentage(), 100);
  timer_->setPercentage(-3);
  EXPECT_EQ(timer_->getPercentage(), 0);
  // NaN fails every ordered comparison, so it needs its own check beside the two out-of-range
  // values.
  timer_->setPercentage(std::nanf(""));
  EXPECT_EQ(timer_->getPercentage(), 0);
  EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);

  engine::RefPtr<engine::Scene> scene(engine::Scene::create());
  scene->addChild(timer_.get());
  engine::Director::instance().runWithScene(scene.get());
  harness_.step();
  timer_->setPercentage(20);
  timer_->runAction(engine::ProgressTo::create(1.0f, 60));
  harness_.runFor(0.5);
  // Halfway through the second, 20 + (60 - 20) * 0.5 = 40; the tolerance allows for whole frame
  // steps.
  EXPECT_NEAR(timer_->getPercentage(), 40, 0.5);
  harness_.runFor(0.6);
  EXPECT_FLOAT_EQ(timer_->getPercentage(), 60);
  timer_->runAction(engine::ProgressFromTo::create(0.5f, 100, 0));
  harness_.runFor(0.25);
  EXPECT_NEAR(timer_->getPercentage(), 50, 1);
}

}  // namespace
