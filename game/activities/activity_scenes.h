#pragma once
// The farming and teaching scenes, which the activity selection and the loading screen open by
// name.

/// Adds this folder's named scenes to the scene table.
void RegisterActivityScenes();
