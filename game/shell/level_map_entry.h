#pragma once
// The way on to the level map, from the title screen's Play and from a contestant pick.

namespace engine {
class Scene;
}

/// A new level-map scene (callers still stay where they are should it ever be null).
engine::Scene* CreateLevelMapScene();
