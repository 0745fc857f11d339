#pragma once
// What the race tests share: the harness set up as start-up leaves it (shell2_fixture.h), a race
// opened as its round opens it, and the points a player taps.

#include <string>

#include "game/foundation/game_state.h"
#include "game/sports/tap_race.h"
#include "platform/engine/sprite.h"
#include "tests/game/shell2_fixture.h"

class SportsTest : public Shell2Test {
 protected:
  /// Opens `factory`'s scene as the level map or the round would, and plays its first frame.
  template <class Race>
  Race* open(engine::Scene* (*factory)()) {
    ReplaceScene(factory());
    h_.step();
    Race* race = screen<Race>();
    EXPECT_NE(race, nullptr);
    return race;
  }

  /// Steps until `race` has started racing (its GO has gone), for at most `seconds`.
  bool runUntilRacing(const TapRace* race, double seconds) {
    double end = h_.time() + seconds;
    while (race->getState() != TapRace::kRacing) {
      if (h_.time() > end) return false;
      h_.step();
    }
    return true;
  }

  /// Steps until the end card's Start button exists, for at most `seconds`.
  bool runUntilEndCard(const TapRace* race, double seconds) {
    double end = h_.time() + seconds;
    while (!race->getStartButton()) {
      if (h_.time() > end) return false;
      h_.step();
    }
    return true;
  }

  int taps() { return effectPlays("sport game common tap.mp3"); }
};
