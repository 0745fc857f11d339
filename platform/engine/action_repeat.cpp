/*
 * Runs an inner action in rounds, restarting it on the target each time. advanceTo() takes the
 * time since the start, finishes every round that fits and passes the rest to the round in
 * progress. completed_ and innerStarted_ carry the place between calls, and startWithTarget()
 * resets them.
 */
#include "platform/engine/action_repeat.h"

#include <limits>

namespace engine {

bool Repeat::init(FiniteTimeAction* action, uint32_t times) {
  if (!action) return false;
  inner_ = RefPtr<FiniteTimeAction>(action);
  times_ = times;
  setExactDuration(action->getExactDuration() * times);
  return true;
}

Repeat* Repeat::clone() const {
  return create(inner_->clone(), times_);
}

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  completed_ = 0;
  innerStarted_ = false;
}

void Repeat::advanceTo(double seconds) {
  elapsed_ = seconds;
  // Inner calls may run outside code that changes this run, so a different token after one ends
  // the call before it touches the counters.
  const unsigned token = runToken();
  const double round = inner_->getExactDuration();
  while (completed_ < times_) {
    if (!innerStarted_) {
      innerStarted_ = true;
      inner_->startWithTarget(target_);
      if (runToken() != token) return;
    }
    // Multiplying instead of summing keeps rounding errors from building up. With rounds of 0.5
    // and 3 completed, the round starts at 1.5, so 1.7 puts the inner action at 0.2.
    double roundStart = static_cast<double>(completed_) * round;
    if (round > kTimeTolerance && seconds < roundStart + round - kTimeTolerance) {
      // A round may end up to kTimeTolerance early, so the next one can start slightly after
      // seconds; the time is then held at 0.
      inner_->advanceTo(seconds > roundStart ? seconds - roundStart : 0);
      return;
    }
    // Gives the round its full length whatever the frame time, so it reaches its end state before
    // stop().
    inner_->advanceTo(round);
    if (runToken() != token) return;
    inner_->stop();
    if (runToken() != token) return;
    ++completed_;
    innerStarted_ = false;
  }
}

void Repeat::update(float progress) {
  double clamped = progress < 0 ? 0 : progress > 1 ? 1 : progress;
  advanceTo(clamped * getExactDuration());
}

void Repeat::halt() {
  ActionInterval::halt();
  // Between rounds the inner action is not running and needs no halt.
  if (innerStarted_) inner_->halt();
}

bool RepeatForever::init(FiniteTimeAction* action) {
  if (!action) return false;
  inner_ = RefPtr<FiniteTimeAction>(action);
  // An infinite duration makes an enclosing sequence or spawn treat this action as never ending.
  setExactDuration(std::numeric_limits<double>::infinity());
  return true;
}

RepeatForever* RepeatForever::clone() const {
  return create(inner_->clone());
}

void RepeatForever::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  completed_ = 0;
  innerStarted_ = false;
}

void RepeatForever::advanceTo(double seconds) {
  elapsed_ = seconds;
  const unsigned token = runToken();
  const double round = inner_->getExactDuration();
  const bool instant = round <= kTimeTolerance;
  for (;;) {
    if (!innerStarted_) {
      innerStarted_ = true;
      inner_->startWithTarget(target_);
      if (runToken() != token) return;
    }
    double roundStart = static_cast<double>(completed_) * round;
    if (!instant && seconds < roundStart + round - kTimeTolerance) {
      inner_->advanceTo(seconds > roundStart ? seconds - roundStart : 0);
      return;
    }
    inner_->advanceTo(round);
    if (runToken() != token) return;
    inner_->stop();
    if (runToken() != token) return;
    ++completed_;
    innerStarted_ = false;
    // Without this return a round of no time would loop here for ever, as the time would never run
    // out.
    if (instant) return;
  }
}

void RepeatForever::halt() {
  ActionInterval::halt();
  if (innerStarted_) inner_->halt();
}

}  // namespace engine
