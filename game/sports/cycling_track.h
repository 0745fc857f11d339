#pragma once
// The cycling track that the running race and the cycling race share: ten tiles from the start
// with its crowd to the finish stretch, each with sparkles in its sky and a railing along it.

namespace engine {
class Node;
}

/// Lays the ten tiles on `scroll` from x 0, each at the right edge of the one before.
void BuildCyclingTrack(engine::Node* scroll);
