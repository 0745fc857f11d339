#pragma once
// The levels whose first screen is a shell screen: level 8's activity selection and level 11's
// review page.

/// Adds this folder's levels to the level table.
void RegisterShellLevels();
