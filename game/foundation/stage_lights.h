#pragma once
// The six stage lights that stand on the stage sides of the title screen, character selection and
// the stage shows: a lamp and a beam on each side, the two beams sweeping to and fro.

#include <array>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

using StageLightSprites = std::array<engine::Sprite*, 6>;

/// Adds the six lights to `parent` at their design points, at `z`, and answers them in order.
StageLightSprites AddStageLights(engine::Node* parent, int z);
/// The same with the lights' design heights given, in the same order (the x stay).
StageLightSprites AddStageLights(engine::Node* parent, int z, const std::array<float, 6>& heights);
