/*
 * Drives the percentage of a ProgressTimer by linear interpolation. ProgressTo reads its starting
 * value from the target, so startWithTarget() has to run before update(), while ProgressFromTo
 * gets both ends at init. Both write through apply().
 */
#include "platform/engine/action_progress.h"

#include "platform/engine/progress_timer.h"

namespace engine {
namespace {
void apply(Node* target, float percentage) {
  // The cast gives null for a null target or another kind of node, and the call then does nothing.
  if (auto* timer = dynamic_cast<ProgressTimer*>(target)) timer->setPercentage(percentage);
}
}  // namespace

ProgressTo* ProgressTo::create(float duration, float percentage) {
  return createAutoreleased<ProgressTo>(duration, percentage);
}

bool ProgressTo::init(float duration, float percentage) {
  to_ = percentage;
  return initWithDuration(duration);
}

ProgressTo* ProgressTo::clone() const {
  return create(getDuration(), to_);
}

void ProgressTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  auto* timer = dynamic_cast<ProgressTimer*>(target);
  from_ = timer ? timer->getPercentage() : 0;
}

void ProgressTo::update(float progress) {
  // From 20 to 80, progress 0.25 gives 35; at 1 to_ is written as it is, free of rounding.
  apply(target_, progress == 1 ? to_ : from_ + (to_ - from_) * progress);
}

ProgressFromTo* ProgressFromTo::create(float duration, float from, float to) {
  return createAutoreleased<ProgressFromTo>(duration, from, to);
}

bool ProgressFromTo::init(float duration, float from, float to) {
  from_ = from;
  to_ = to;
  return initWithDuration(duration);
}

ProgressFromTo* ProgressFromTo::clone() const {
  return create(getDuration(), from_, to_);
}

void ProgressFromTo::update(float progress) {
  apply(target_, progress == 1 ? to_ : from_ + (to_ - from_) * progress);
}

}  // namespace engine
