#pragma once
// The levels of the stage shows: the announcement, the catwalk, cooking, the proposal round, the
// winner and the life story.

/// Adds this folder's levels to the level table, and the scenes other folders open to the scene
/// table.
void RegisterStageLevels();
