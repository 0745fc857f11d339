#pragma once
// A plain container node that groups its children (the game adds and moves them as one).

#include "platform/engine/node.h"

namespace engine {

class NodeGrid : public Node {
 public:
  static NodeGrid* create() { return createAutoreleased<NodeGrid>(); }
};

}  // namespace engine
