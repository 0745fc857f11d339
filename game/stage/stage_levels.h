#pragma once
// The levels of the stage shows: the announcement, the catwalk, cooking, the proposal round, the
// winner and the life story.

/// Adds this folder's levels to the level table.
void RegisterStageLevels();
