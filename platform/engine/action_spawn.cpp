/*
 * Runs several actions side by side on one target, all from the same start time. advanceTo()
 * starts each member on first use, passes it the time since the start and stops it once its own
 * duration is over. The whole lasts as long as its longest member.
 */
#include "platform/engine/action_spawn.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
  double longest = 0;
  for (FiniteTimeAction* action : actions) {
    if (!action) continue;
    members_.push_back({RefPtr<FiniteTimeAction>(action)});
    // Members of 1 and 3 seconds give 3; without members the duration is 0.
    longest = std::max(longest, action->getExactDuration());
  }
  setExactDuration(longest);
  return true;
}

Spawn* Spawn::clone() const {
  std::vector<FiniteTimeAction*> actions;
  for (const auto& member : members_) actions.push_back(member.action->clone());
  return create(actions);
}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  for (auto& member : members_) member.started = member.finished = false;
  running_ = members_.size();
}

void Spawn::advanceTo(double seconds) {
  elapsed_ = seconds;
  const unsigned token = runToken();
  for (auto& member : members_) {
    // A shorter member ends before the others and must not be advanced or stopped again.
    if (member.finished) continue;
    FiniteTimeAction* action = member.action.get();
    if (!member.started) {
      member.started = true;
      action->startWithTarget(target_);
      if (runToken() != token) return;
    }
    if (seconds < action->getExactDuration() - kTimeTolerance) {
      action->advanceTo(seconds);
    } else {
      action->advanceTo(action->getExactDuration());
      if (runToken() != token) return;
      // Set before stop(), so that a halt coming from that call passes over this member.
      member.finished = true;
      --running_;
      action->stop();
    }
    // A changed token means the run was altered from within, so the remaining members are left
    // alone.
    if (runToken() != token) return;
  }
}

void Spawn::update(float progress) {
  if (std::isinf(getExactDuration())) return;
  double clamped = progress < 0 ? 0 : progress > 1 ? 1 : progress;
  advanceTo(clamped * getExactDuration());
}

void Spawn::halt() {
  ActionInterval::halt();
  for (auto& member : members_) {
    if (member.started && !member.finished) member.action->halt();
  }
}

}  // namespace engine
