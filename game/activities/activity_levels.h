#pragma once
// The farming and teaching scenes, registered for the level table and the activity selection.

/// Adds this folder's scenes to the tables the shell opens them from.
void RegisterActivityLevels();
