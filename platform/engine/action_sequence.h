#pragma once
// Steps run one after another. A step that finishes is stopped and the next one starts in the same
// frame with the time left over, so steps of no time all run in one frame.

#include <concepts>
#include <initializer_list>
#include <vector>

#include "platform/engine/action.h"

namespace engine {

class Sequence : public ActionInterval {
 public:
  /// A sequence of the given steps in order; null entries are skipped.
  static Sequence* create(std::initializer_list<FiniteTimeAction*> steps) {
    return createAutoreleased<Sequence>(std::vector<FiniteTimeAction*>(steps));
  }
  static Sequence* create(const std::vector<FiniteTimeAction*>& steps) {
    return createAutoreleased<Sequence>(steps);
  }
  template <class... Steps>
  requires(sizeof...(Steps) >= 1 && (std::convertible_to<Steps, FiniteTimeAction*> &&
                                     ...)) static Sequence* create(Steps... steps) {
    return create({static_cast<FiniteTimeAction*>(steps)...});
  }
  bool init(const std::vector<FiniteTimeAction*>& steps);

  Sequence* clone() const override;
  void startWithTarget(Node* target) override;
  /// Runs the steps up to `seconds` after the start. It never goes back past a step it finished.
  void advanceTo(double seconds) override;
  /// The state at `progress` of the whole duration (for easings wrapping a sequence).
  void update(float progress) override;
  bool isDone() const override { return current_ >= steps_.size(); }
  void halt() override;

 private:
  std::vector<RefPtr<FiniteTimeAction>> steps_;
  std::vector<double> ends_;  // the end of each step, in seconds from the start
  size_t current_ = 0;
  bool currentStarted_ = false;
};

}  // namespace engine
