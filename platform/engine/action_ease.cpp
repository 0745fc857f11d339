/*
 * Drives an inner interval action by passing it reshaped progress through update(), not by
 * stepping it. Start, stop and halt are passed on too.
 */
#include "platform/engine/action_ease.h"

namespace engine {

bool ActionEase::init(ActionInterval* inner) {
  if (!inner) return false;
  inner_ = RefPtr<ActionInterval>(inner);
  setExactDuration(inner->getExactDuration());
  return true;
}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void ActionEase::stop() {
  inner_->stop();
  ActionInterval::stop();
}

void ActionEase::update(float progress) {
  // Skipping the curve here gives the inner action an exact 0 or 1, which updates such as FadeTo's
  // compare against.
  if (progress <= 0 || progress >= 1) {
    inner_->update(progress <= 0 ? 0 : 1);
  } else {
    inner_->update(curve(progress));
  }
}

void ActionEase::halt() {
  ActionInterval::halt();
  inner_->halt();
}

}  // namespace engine
