#pragma once
// What runs once the host has loaded the game's library: called by the JNI load hook on Android
// and by the desktop host before it launches.

#include "game/foundation/level_registry.h"

/// Logs one line under the tag "main" and makes the process's GameApplication (the
/// engine::Application instance from then on) with `firstScene` as its first scene, destroying
/// one made by an earlier call.
void GameLibraryLoaded(SceneFactory firstScene);
