#pragma once
// A plain container node that groups its children (the game adds and moves them as one). On the
// frame thread, like every node.

#include "platform/engine/node.h"

namespace engine {

class NodeGrid : public Node {
 public:
  /// An empty group, autoreleased; null only when out of memory.
  static NodeGrid* create() { return createAutoreleased<NodeGrid>(); }
};

}  // namespace engine
