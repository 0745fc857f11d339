#pragma once
// Scenes that one folder opens and another makes: the sports anchor opens the running race, the
// activity selection opens a farm. The folder that makes a scene registers its factory under the
// scene's class name at start-up; the folder that opens it asks by that name, so neither includes
// the other.

#include <string>
#include <vector>

#include "game/foundation/level_registry.h"

/// Makes `factory` the maker of the scene called `name`; a later registration replaces it.
void RegisterScene(const std::string& name, SceneFactory factory);

/// The names registered, in alphabetical order.
std::vector<std::string> RegisteredSceneNames();

/// Forgets every registered scene.
void ResetScenes();

/// A new scene called `name`, or null (with a log line) when nobody registered it.
engine::Scene* MakeScene(const std::string& name);
