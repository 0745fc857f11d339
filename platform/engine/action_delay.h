#pragma once
// Waiting: an interval action that changes nothing.

#include "platform/engine/action.h"

namespace engine {

class DelayTime : public ActionInterval {
 public:
  /// A wait of `seconds` (the value is fixed now, even if the caller drew it at random).
  static DelayTime* create(float seconds) { return createAutoreleased<DelayTime>(seconds); }
  bool init(float seconds) { return initWithDuration(seconds); }
  DelayTime* clone() const override;
};

}  // namespace engine
