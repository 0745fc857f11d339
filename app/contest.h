#pragma once
// The game as the hosts start it: the contest's levels in the level table, every subsystem's named
// scenes in the scene table and the splash as the first scene. Only the entry points in this folder
// join the game to the platform.

/// Fills the level table from the contest's own, and the scene table from every subsystem.
void RegisterContestLevels();

/// What the host's library load runs: the levels registered, then the process's application
/// made with the splash as its first scene.
void ContestLibraryLoaded();
