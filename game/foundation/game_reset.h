#pragma once
// One way back to a new process's game, for hosts that run the game more than once in a process
// (the test harness before and after each test).

/// Puts the game's process-wide state back as a new process finds it: the shared game state at
/// its initial values, no analytics hook and no tracker, and empty level and scene tables (the
/// host registers them again), and no planted fault.
void ResetGameProcess();
