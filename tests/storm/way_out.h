#pragma once
// The way a player leaves whatever the game shows for the level map: YES on an open question,
// else the level button of a level-exit overlay, else one of the taps that move a waiting screen
// on (a card's Skip, the prize wheel's spin, a race card's Start, the title's Play, the first
// contestant, a story's tap and Next), in turn, with a second and a half between taps.

#include <functional>
#include <string>

#include "tests/harness/harness.h"

namespace storm {

/// Plays the way out on `harness` until the level map shows, for at most `seconds` of simulated
/// time, stepping every frame through `step`; false if the map never shows. `trail` tells what
/// was tapped on which screen.
bool LeaveForMap(harness::Harness& harness, double seconds, const std::function<void()>& step,
                 std::string& trail);

}  // namespace storm
