#pragma once
// The six stage lights that stand on the title screen and on character selection: a lamp and a
// beam on each side, the two beams sweeping to and fro.

namespace engine {
class Node;
}

/// Adds the six lights to `parent` at their design points, at `z`.
void AddStageLights(engine::Node* parent, int z);
