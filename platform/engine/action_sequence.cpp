#include "platform/engine/action_sequence.h"

#include <cmath>

namespace engine {

bool Sequence::init(const std::vector<FiniteTimeAction*>& steps) {
  double total = 0;
  for (FiniteTimeAction* step : steps) {
    if (!step) continue;
    steps_.emplace_back(step);
    total += step->getExactDuration();
    ends_.push_back(total);
  }
  duration_ = total;
  return true;
}

Sequence* Sequence::clone() const {
  std::vector<FiniteTimeAction*> steps;
  for (const auto& step : steps_) steps.push_back(step->clone());
  return create(steps);
}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  current_ = 0;
  currentStarted_ = false;
}

void Sequence::advanceTo(double seconds) {
  elapsed_ = seconds;
  const unsigned token = runToken();
  while (current_ < steps_.size()) {
    FiniteTimeAction* step = steps_[current_].get();
    if (!currentStarted_) {
      currentStarted_ = true;
      step->startWithTarget(target_);
      if (runToken() != token) return;
    }
    double start = current_ ? ends_[current_ - 1] : 0;
    if (seconds < ends_[current_] - kTimeTolerance) {
      step->advanceTo(seconds > start ? seconds - start : 0);
      return;
    }
    step->advanceTo(step->getExactDuration());
    if (runToken() != token) return;
    step->stop();
    if (runToken() != token) return;
    ++current_;
    currentStarted_ = false;
  }
}

void Sequence::update(float progress) {
  if (std::isinf(duration_)) return;
  double clamped = progress < 0 ? 0 : progress > 1 ? 1 : progress;
  advanceTo(clamped * duration_);
}

void Sequence::halt() {
  ActionInterval::halt();
  if (current_ < steps_.size() && currentStarted_) steps_[current_]->halt();
}

}  // namespace engine
