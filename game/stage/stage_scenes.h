#pragma once
// The stage scenes that other screens open by name.

/// Adds this folder's named scenes to the scene table.
void RegisterStageScenes();
