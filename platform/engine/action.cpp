#include "platform/engine/action.h"

namespace engine {

void Action::startWithTarget(Node* target) {
  target_ = target;
  originalTarget_ = target;
}

void Action::stop() {
  target_ = nullptr;
}

void Action::update(float) {}

void ActionInstant::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  done_ = false;
}

void ActionInstant::step(float) {
  done_ = true;
  update(1);
}

bool ActionInterval::initWithDuration(float seconds) {
  duration_ = seconds > 0 ? seconds : 0;
  return true;
}

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  elapsed_ = 0;
}

void ActionInterval::step(float dt) {
  elapsed_ += dt;
  double progress = duration_ > 0 ? elapsed_ / duration_ : 1.0;
  update(static_cast<float>(progress < 0 ? 0 : progress > 1 ? 1 : progress));
}

bool ActionInterval::isDone() const {
  return elapsed_ >= duration_;
}

}  // namespace engine
