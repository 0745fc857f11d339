#pragma once
// The sports races, which the stage's anchors open by name.

/// Adds this folder's named scenes to the scene table.
void RegisterSportsScenes();
