#pragma once
// The levels of the sports rounds: the first round (running, swimming, football), garden cleaning
// and the second round (horse race, cycling).

/// Adds this folder's levels to the level table, and the scenes other folders open to the scene
/// table.
void RegisterSportsLevels();
