/*
 * Plays steps one after another on a shared time line. init() gives each step its start and end,
 * and runSteps() finishes every step whose end has passed, then hands the remaining time to the
 * current one. current_ and currentStarted_ keep the place between calls.
 */
#include "platform/engine/action_sequence.h"

#include <cmath>

namespace engine {

bool Sequence::init(const std::vector<FiniteTimeAction*>& steps) {
  double total = 0;
  for (FiniteTimeAction* step : steps) {
    if (!step) continue;
    double start = total;
    total += step->getExactDuration();
    // Steps of 1 and 2 seconds get the spans 0 to 1 and 1 to 3, and the total is 3.
    steps_.push_back({RefPtr<FiniteTimeAction>(step), start, total});
  }
  setExactDuration(total);
  return true;
}

Sequence* Sequence::clone() const {
  std::vector<FiniteTimeAction*> steps;
  for (const auto& step : steps_) steps.push_back(step.action->clone());
  return create(steps);
}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  current_ = 0;
  currentStarted_ = false;
  // A sequence without steps is done as soon as it starts.
  finished_ = steps_.empty();
}

void Sequence::runSteps(double seconds) {
  const unsigned token = runToken();
  while (current_ < steps_.size()) {
    const Step& current = steps_[current_];
    FiniteTimeAction* step = current.action.get();
    if (!currentStarted_) {
      currentStarted_ = true;
      step->startWithTarget(target_);
      if (runToken() != token) return;
    }
    if (seconds < current.end - kTimeTolerance) {
      step->advanceTo(seconds > current.start ? seconds - current.start : 0);
      return;
    }
    // The step gets its full duration, not the frame's time, so it reaches its end state before
    // stop().
    step->advanceTo(step->getExactDuration());
    if (runToken() != token) return;
    step->stop();
    if (runToken() != token) return;
    ++current_;
    currentStarted_ = false;
  }
  finished_ = true;
}

void Sequence::update(float progress) {
  // Progress has no meaning over an infinite duration, and 0 times infinity would be NaN.
  if (std::isinf(getExactDuration())) return;
  double clamped = progress < 0 ? 0 : progress > 1 ? 1 : progress;
  advanceTo(clamped * getExactDuration());
}

void Sequence::halt() {
  ActionInterval::halt();
  if (current_ < steps_.size() && currentStarted_) steps_[current_].action->halt();
}

}  // namespace engine
