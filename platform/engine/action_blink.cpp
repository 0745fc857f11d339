/*
 * Hides and shows a node by the fraction of progress times the blink count, restoring the
 * visibility saved at the start.
 */
#include "platform/engine/action_blink.h"

#include <cmath>

#include "platform/engine/node.h"

namespace engine {

bool Blink::init(float seconds, uint32_t times) {
  if (times == 0) return false;
  times_ = times;
  return initWithDuration(seconds);
}

Blink* Blink::clone() const {
  return create(getDuration(), times_);
}

void Blink::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  originallyVisible_ = target->isVisible();
}

void Blink::update(float progress) {
  if (!target_) return;
  if (progress >= 1) {
    target_->setVisible(originallyVisible_);
    return;
  }
  // With times_ 2, progress 0.3 gives phase 0.6, shown, and 0.6 gives 1.2, hidden.
  double phase = static_cast<double>(progress) * times_;
  target_->setVisible(phase - std::floor(phase) >= 0.5);
}

void Blink::stop() {
  // Must come before the base stop(), which clears target_.
  if (target_) target_->setVisible(originallyVisible_);
  ActionInterval::stop();
}

}  // namespace engine
