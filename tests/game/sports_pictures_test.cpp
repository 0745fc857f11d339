// The race screens drawn as a player sees them: the run button's red where taps find it over the
// red track, and the pool's starting deck beside its blue water, so that a race drawn black,
// blank or misplaced fails.

#include <gtest/gtest.h>

#include <cstdlib>

#include "game/sports/running_view.h"
#include "game/sports/swimming_race_view.h"
#include "tests/game/sports_fixture.h"

namespace {

bool near(engine::Color4B seen, int r, int g, int b, int tolerance = 24) {
  return std::abs(seen.r - r) <= tolerance && std::abs(seen.g - g) <= tolerance &&
         std::abs(seen.b - b) <= tolerance;
}

using RacePictures = SportsTest;

TEST_F(RacePictures, TheRunningRaceShowsItsRunButtonOverTheTrack) {
  RunningView* race = open<RunningView>(&RunningView::createScene);
  race->removeChildByTag(TapRace::kCardTag);
  race->StartView();
  ASSERT_TRUE(runUntilRacing(race, 5.0));
  h_.runFor(1.6);
  harness::Picture picture = h_.drawFrame();
  ASSERT_GT(picture.width, 0);
  // The button's left edge, clear of its caption and its shine.
  engine::Vec2 button = race->getRunButton()->convertToWorldSpace({16, 65});
  engine::Color4B red = picture.at(button);
  EXPECT_TRUE(near(red, 0xe0, 0x30, 0x30)) << int(red.r) << "," << int(red.g) << "," << int(red.b);
  // The track just below the railing, right of the runners.
  engine::Color4B track = picture.at({900, 430});
  EXPECT_TRUE(near(track, 195, 97, 58))
      << int(track.r) << "," << int(track.g) << "," << int(track.b);
}

TEST_F(RacePictures, TheSwimmersStandOnTheDeckBesideTheWater) {
  open<SwimmingRaceView>(&SwimmingRaceView::createScene);
  h_.runFor(0.5);
  harness::Picture picture = h_.drawFrame();
  ASSERT_GT(picture.width, 0);
  engine::Color4B deck = picture.at({40, 300});
  EXPECT_TRUE(near(deck, 191, 178, 145)) << int(deck.r) << "," << int(deck.g) << "," << int(deck.b);
  engine::Color4B water = picture.at({600, 300});
  EXPECT_GT(water.b, water.r + 60);
}

}  // namespace
