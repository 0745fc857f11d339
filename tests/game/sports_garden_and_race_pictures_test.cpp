// The garden, the horse race and cycling drawn as a player sees them: the bag counts on their
// paper boards over the sky, the bins on the lawn, the horse under its rider on the grass and the
// player's cyclist in his country's colour on the red track, so that a screen drawn black, blank
// or misplaced fails.

#include <gtest/gtest.h>

#include <cstdlib>

#include "game/foundation/design_space.h"
#include "game/sports/clean_the_garden_view.h"
#include "game/sports/cycling_view.h"
#include "game/sports/hourse_race_view.h"
#include "platform/engine/label.h"
#include "platform/engine/layer.h"
#include "platform/skeleton/skeleton_animation.h"
#include "tests/game/sports_fixture.h"

namespace {

::testing::AssertionResult Near(engine::Color4B seen, int r, int g, int b, int tolerance = 24) {
  if (std::abs(seen.r - r) <= tolerance && std::abs(seen.g - g) <= tolerance &&
      std::abs(seen.b - b) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "seen (" << int(seen.r) << ", " << int(seen.g) << ", " << int(seen.b) << "), wanted ("
         << r << ", " << g << ", " << b << ")";
}

using GardenAndRacePictures = SportsTest;

TEST_F(GardenAndRacePictures, TheGardenShowsItsBagCountsItsLawnAndItsBins) {
  WhichCharacter = 1;
  auto* garden = open<CleanTheGardenView>(&CleanTheGardenView::createScene);
  garden->removeChildByTag(CleanTheGardenView::kCardTag);
  h_.runFor(0.5);
  harness::Picture picture = h_.drawFrame();
  ASSERT_GT(picture.width, 0);
  // The paper of the first board, right of its count.
  engine::Node* board = garden->getCountLabel(0)->getParent();
  EXPECT_TRUE(Near(picture.at(board->convertToWorldSpace({140, 20})), 0xff, 0xf6, 0xe0));
  // The lawn in front, left of the riders.
  engine::Color4B lawn = picture.at({300, 200});
  EXPECT_GT(lawn.g, lawn.r + 40);
  EXPECT_GT(lawn.g, lawn.b + 40);
  // The first bin, green, at the right end.
  engine::Vec2 bin = garden->getScrollLayer()->convertToWorldSpace(DesignPoint(4962, 181));
  EXPECT_TRUE(Near(picture.at(bin), 0x2a, 0x8a, 0x4a));
}

TEST_F(GardenAndRacePictures, TheHorseRaceShowsAHorseUnderEachRiderOnTheGrass) {
  auto* race = open<HourseRaceView>(&HourseRaceView::createScene);
  race->removeChildByTag(TapRace::kCardTag);
  h_.runFor(0.5);
  harness::Picture picture = h_.drawFrame();
  ASSERT_GT(picture.width, 0);
  // The horse's body, a little above its hooves, under the front rider.
  engine::Vec2 horse = race->getRider(2)->convertToWorldSpace({450, 950});
  EXPECT_TRUE(Near(picture.at(horse), 0x9a, 0x60, 0x30));
  // The grass of the course, right of the riders.
  EXPECT_GT(picture.at({850, 200}).g, picture.at({850, 200}).r + 20);
}

TEST_F(GardenAndRacePictures, ThePlayersCyclistRidesInHisColourOnTheRedTrack) {
  WhichCharacter = 1;
  auto* race = open<CyclingView>(&CyclingView::createScene);
  h_.runFor(0.5);
  harness::Picture picture = h_.drawFrame();
  ASSERT_GT(picture.width, 0);
  // Contestant 1 rides in the front lane in India's saffron.
  engine::Vec2 body = race->getCyclist(2)->convertToWorldSpace({14, 130});
  EXPECT_TRUE(Near(picture.at(body), 0xff, 0x99, 0x33));
  EXPECT_TRUE(Near(picture.at({900, 430}), 195, 97, 58));
}

}  // namespace
