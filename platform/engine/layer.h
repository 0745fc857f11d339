#pragma once
// A window-sized container for a screen or an overlay, placed by its lower-left corner and scaled
// and rotated about its centre.

#include "platform/engine/node.h"

namespace engine {

class Layer : public Node {
 public:
  static Layer* create() { return createAutoreleased<Layer>(); }
  bool init() override;
};

}  // namespace engine
