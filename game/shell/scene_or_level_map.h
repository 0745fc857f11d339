#pragma once
// Opening a scene that another folder makes, by its class name, without a dead end: while nobody
// has registered the scene (a round whose next event is not built), the player goes back to the
// level map instead of staying on a screen that has stopped.

#include <string>

namespace engine {
class Scene;
}

/// A new scene called `name` (see MakeScene); when nobody registered it, a new level map, with a
/// log line naming the scene.
engine::Scene* MakeSceneOrLevelMap(const std::string& name);
