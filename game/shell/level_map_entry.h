#pragma once
// The way on to the level map, from the title screen's Play and from a contestant pick.

namespace engine {
class Scene;
}

/// A new level-map scene, or null while the game has no level map: the caller then stays where it
/// is.
engine::Scene* CreateLevelMapScene();
