#pragma once
// What the race tests share: a race opened as its round opens it (screen_fixture.h), waits for
// its start and its end card, and the taps a player makes.

#include <string>

#include "game/foundation/game_state.h"
#include "game/sports/tap_race.h"
#include "platform/engine/sprite.h"
#include "tests/game/screen_fixture.h"

class SportsTest : public ScreenTest {
 protected:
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
