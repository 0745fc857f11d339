#pragma once
// Steps run one after another. A step that finishes is stopped and the next one starts in the same
// frame with the time left over, so steps of no time all run in one frame.

#include <initializer_list>
#include <vector>

#include "platform/engine/action.h"

namespace engine {

class Sequence : public ActionInterval {
 public:
  /// Runs the given steps (retained) one after another; null entries are skipped.
  static Sequence* create(std::initializer_list<FiniteTimeAction*> steps) {
    return createAutoreleased<Sequence>(std::vector<FiniteTimeAction*>(steps));
  }
  /// The same, from a list.
  static Sequence* create(const std::vector<FiniteTimeAction*>& steps) {
    return createAutoreleased<Sequence>(steps);
  }
  /// The same, from the steps as arguments.
  template <ActionPointer First, ActionPointer... Rest>
  static Sequence* create(First first, Rest... rest) {
    return create({static_cast<FiniteTimeAction*>(first), static_cast<FiniteTimeAction*>(rest)...});
  }
  bool init(const std::vector<FiniteTimeAction*>& steps);

  Sequence* clone() const override;
  void startWithTarget(Node* target) override;
  /// Advances by `dt` seconds.
  void step(float dt) override { advanceTo(elapsed_ + dt); }
  /// Runs the steps up to `seconds` after the start. It never goes back past a step it finished.
  void advanceTo(double seconds) final {
    elapsed_ = seconds;
    // Most calls land inside the step already running.
    if (currentStarted_) {
      const Step& current = steps_[current_];
      if (seconds < current.end - kTimeTolerance) {
        current.action->advanceTo(seconds > current.start ? seconds - current.start : 0);
        return;
      }
    }
    runSteps(seconds);
  }
  /// The state at `progress` of the whole duration (for easings wrapping a sequence).
  void update(float progress) override;
  bool isDone() const override { return finished_; }
  void halt() override;

 private:
  struct Step {
    RefPtr<FiniteTimeAction> action;
    double start = 0;  // seconds from the start of the sequence
    double end = 0;
  };
  /// Starts, finishes and stops steps up to `seconds`; kept out of line so that advanceTo's
  /// common path stays small.
  [[gnu::noinline]] void runSteps(double seconds);

  std::vector<Step> steps_;
  size_t current_ = 0;
  bool currentStarted_ = false;
  bool finished_ = false;
};

}  // namespace engine
