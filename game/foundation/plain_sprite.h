#pragma once
// Sprites the screens place without design scaling: pictures drawn at their own size.

#include <string>

#include "platform/engine/geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

/// A sprite of `file` at `position`, unscaled, added to `parent` at `z`. Never null: an empty
/// name or a missing picture gives an empty sprite (the engine logs a missing file).
engine::Sprite* createPlainSprite(engine::Node* parent, const std::string& file,
                                  engine::Vec2 position, int z);
