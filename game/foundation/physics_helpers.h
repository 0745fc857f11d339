#pragma once
// The toolkit's bridge from nodes to Box2D: the shape list, bodies built from its shapes, a
// sprite-backed box and a static wall. Pixel positions and sizes enter Box2D at 32 pixels a
// metre; bodies built here keep Box2D's body and fixture defaults unless said otherwise.

#include <string>

class b2Body;
class b2World;
namespace engine {
class Node;
}
class PhysicsSprite;

/// Pixels to the metre of every physics body.
inline constexpr float kPixelsPerMetre = 32.0f;
/// The friction of AddWall's wall unless another is asked for.
inline constexpr float kWallFriction = 1.0f;

/// Reads the shape list `file` into the process-wide shape cache (once per file; a missing or
/// broken list is logged and leaves the cache as it was).
void AddGB2ShapeFile(const std::string& file);

/// A body at pixel (x, y), dynamic or static, always a bullet, driven by `node` (which may be
/// null), with the fixtures of the cached shape `shapeName` in list order; an unknown name gives
/// a body without fixtures (logged). Null for a null world.
b2Body* AddBodyUsingShapes(b2World* world, PhysicsSprite* node, const std::string& shapeName,
                           float x, float y, bool dynamic);

/// A dynamic bullet box at pixel (x, y) driven by a new sprite of `file` (design-scaled, added to
/// `parent` at z 10 at its default position): half-extents of half the sprite's unscaled size,
/// friction 0.2, restitution 0, density 0. A missing picture gives a box without a fixture and a
/// null parent one that drives no node (both logged or harmless). Null for a null world.
b2Body* AddBox(b2World* world, engine::Node* parent, const std::string& file, float x, float y);

/// A static box with half-extents (width, height) pixels at pixel (x, y), so twice the given size,
/// standing for no node: friction `friction`, restitution 0.1, density 1. Null for a null world.
b2Body* AddWall(b2World* world, float width, float height, float x, float y,
                float friction = kWallFriction);
