/*
 * Gives actions their default life cycle: starting binds the target and resets progress, stepping
 * turns time into progress, and update() applies it. Intervals add up elapsed time, while instants
 * ignore it.
 */
#include "platform/engine/action.h"

namespace engine {

void Action::startWithTarget(Node* target) {
  target_ = target;
  originalTarget_ = target;
  ++runToken_;
}

void Action::stop() {
  target_ = nullptr;
}

void Action::update(float) {}

void Action::halt() {
  ++runToken_;
}

void FiniteTimeAction::advanceTo(double seconds) {
  update(progressAt(seconds));
}

void ActionInstant::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  done_ = false;
}

void ActionInstant::step(float) {
  advanceTo(0);
}

void ActionInstant::advanceTo(double) {
  // Marked done before update(), which may run a closure that releases this action; no member may
  // be touched afterwards.
  done_ = true;
  update(1);
}

bool ActionInterval::initWithDuration(float seconds) {
  setDuration(seconds);
  return true;
}

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  elapsed_ = 0;
}

void ActionInterval::step(float dt) {
  advanceTo(elapsed_ + dt);
}

void ActionInterval::advanceTo(double seconds) {
  elapsed_ = seconds;
  update(progressAt(seconds));
}

bool ActionInterval::isDone() const {
  // Uses the same tolerance as progressAt(), so an action is done exactly when its progress
  // reaches 1.
  return elapsed_ >= getExactDuration() - kTimeTolerance;
}

}  // namespace engine
