#pragma once
// The root of what the director shows: covers the window, placed by its lower-left corner. On the
// frame thread, like every node.

#include "platform/engine/node.h"

namespace engine {

class Scene : public Node {
 public:
  /// An empty scene the size of the window, autoreleased; null only when out of memory.
  static Scene* create() { return createAutoreleased<Scene>(); }
  /// Sizes the scene to the window; always true.
  bool init() override;
  /// Transitions answer true: the director lets them enter and leave their scenes themselves.
  virtual bool isTransition() const { return false; }
};

}  // namespace engine
