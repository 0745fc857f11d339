#pragma once
// Blinking: the target is hidden and shown `times` times over the duration, and gets back the
// visibility it had at the start when the blink ends.

#include <cstdint>

#include "platform/engine/action.h"

namespace engine {

class Blink : public ActionInterval {
 public:
  /// Blinks the target `times` times over `seconds`; null when `times` is 0.
  static Blink* create(float seconds, uint32_t times) {
    return createAutoreleased<Blink>(seconds, times);
  }
  bool init(float seconds, uint32_t times);
  Blink* clone() const override;
  void startWithTarget(Node* target) override;
  /// Hidden in the first half of each blink, shown in the second; at 1 the start visibility.
  void update(float progress) override;
  void stop() override;

 private:
  uint32_t times_ = 1;
  bool originallyVisible_ = true;
};

}  // namespace engine
