#pragma once
// The real game played on a harness from launch to the shell's screens, by taps where a player
// makes them: the frames that the drawing comparison test and the frame benchmarks look at.

#include <string>

#include "game/foundation/game_application.h"
#include "tests/harness/harness.h"

namespace harness {

class ShellTour {
 public:
  /// Makes `packDir` the only asset search path and answers the host methods the shell calls
  /// (the harness resets both when it goes).
  ShellTour(Harness& harness, const std::string& packDir);
  ShellTour(const ShellTour&) = delete;
  ShellTour& operator=(const ShellTour&) = delete;

  /// Launches the game and runs until the title has settled; false when it does not show.
  bool title();
  /// From the title: taps Play and runs `seconds` into the round fade (0.6 s) towards character
  /// selection.
  bool transition(double seconds);
  /// Runs on until character selection shows its introduction card.
  bool card();
  /// Skips the card, picks the first contestant and runs until the level map has settled.
  bool map();

 private:
  Harness& h_;
  GameApplication app_;
};

}  // namespace harness
