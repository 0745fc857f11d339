#pragma once
// The root of what the director shows: covers the window, placed by its lower-left corner.

#include "platform/engine/node.h"

namespace engine {

class Scene : public Node {
 public:
  static Scene* create() { return createAutoreleased<Scene>(); }
  bool init() override;
  /// Transitions answer true: the director lets them enter and leave their scenes themselves.
  virtual bool isTransition() const { return false; }
};

}  // namespace engine
