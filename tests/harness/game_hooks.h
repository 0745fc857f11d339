#pragma once
// What a test binary's game adds to the harness's process reset. Each binary links one of the two
// definitions: no_game.cpp (the platform's tests: nothing) or contest_game.cpp (the contest).

namespace harness {

/// Puts the game's process-wide state back as a new process finds it.
void ResetGame();
/// Registers what a test finds in place at its start (the game's levels and scenes).
void RegisterGame();

}  // namespace harness
