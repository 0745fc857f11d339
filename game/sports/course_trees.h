#pragma once
// The trees along the horse-race course and the garden: a big tree and three props near the start,
// then a row of trees whose pictures, gaps and heights are drawn afresh on every visit. The trees
// rock gently for ever.

namespace engine {
class Node;
}

/// Plants on `scroll` at `z`: the big tree, the props and `trees` trees, everything `lower` units
/// below its design height.
void PlantCourseTrees(engine::Node* scroll, int z, int trees, float lower);
