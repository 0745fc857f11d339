#pragma once
// A window-sized container for a screen or an overlay, placed by its lower-left corner and scaled
// and rotated about its centre. On the frame thread, like every node.

#include "platform/engine/node.h"

namespace engine {

class Layer : public Node {
 public:
  /// A layer the size of the window, autoreleased; null only when out of memory.
  static Layer* create() { return createAutoreleased<Layer>(); }
  /// Sizes the layer to the window; always true.
  bool init() override;
};

}  // namespace engine
