#pragma once
// The levels whose first screen is a shell screen, registered for the level map.

/// Adds this folder's levels to the level table.
void RegisterShellLevels();
