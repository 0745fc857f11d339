// The review page and the loading screen drawn on the offscreen target as a player sees them:
// probes where only a correct picture has a given colour, so that a page drawn black, blank or
// misplaced fails.

#include <gtest/gtest.h>

#include <cstdlib>

#include "game/foundation/scene_replacement.h"
#include "game/shell/loading_scene.h"
#include "game/shell/write_a_review.h"
#include "platform/engine/progress_timer.h"
#include "platform/engine/sprite.h"
#include "tests/game/pixel_probes.h"
#include "tests/game/shell_fixture.h"

namespace {

class ReviewAndLoadingPictures : public ShellTest {};

TEST_F(ReviewAndLoadingPictures, TheReviewPageShowsItsOrangeButtonAndItsTitleOnThePinkBacking) {
  launch();
  ReplaceScene(WriteAReview::createScene());
  h_.runFor(1.5);
  auto* page = screen<WriteAReview>();
  ASSERT_NE(page, nullptr);
  harness::Picture picture = h_.drawFrame();
  ASSERT_GT(picture.width, 0);
  // The button's left end and its middle under the caption.
  EXPECT_TRUE(Near(picture.at(Inside(page->getReviewButton(), {14, 45})), {0xf0, 0x70, 0x20}));
  EXPECT_TRUE(Near(picture.at(Inside(page->getReviewButton(), {160, 22})), {0xf0, 0x70, 0x20}));
  // The backing's pink beside the title, and the title's white letters on the backing.
  const engine::Sprite* backing = page->getTitleBacking();
  EXPECT_TRUE(Near(picture.at(Inside(backing, {20, 80})), {0xe0, 0x40, 0x80}));
  int white = 0;
  for (float y = 20; y < 140; y += 4) {
    for (float x = 40; x < 280; x += 4) {
      engine::Color4B seen = picture.at(Inside(backing, {x, y}));
      white += seen.r > 230 && seen.g > 230 && seen.b > 230;
    }
  }
  EXPECT_GT(white, 50);
}

TEST_F(ReviewAndLoadingPictures, TheLoadingBarIsGreenOnItsFilledLeftAndDarkBeyond) {
  launch();
  ReplaceScene(LoadingScene::createScene());
  h_.runFor(1.2);  // about half full
  auto* loading = screen<LoadingScene>();
  ASSERT_NE(loading, nullptr);
  harness::Picture picture = h_.drawFrame();
  const engine::ProgressTimer* bar = loading->getProgress();
  EXPECT_TRUE(Near(picture.at(Inside(bar, {60, 10})), {0x40, 0xd0, 0x60}));
  EXPECT_TRUE(Near(picture.at(Inside(bar, {340, 10})), {0x20, 0x30, 0x50}));
}

}  // namespace
