#pragma once
// The shell's own level of the map: level 11, the review page.

/// Registers the review page as level 11 (index 10), opening without an introduction card.
void RegisterShellLevels();
