#pragma once
// Repeating an action a number of times or for ever. Each round starts the action afresh, so "by"
// actions build on where the last round ended; iteration boundaries are exact over long runs.

#include <cstdint>

#include "platform/engine/action.h"

namespace engine {

/// Runs an action `times` times (up to 4294967295) back to back.
class Repeat : public ActionInterval {
 public:
  /// Runs `action` (retained) `times` times back to back; null when `action` is null.
  static Repeat* create(FiniteTimeAction* action, uint32_t times) {
    return createAutoreleased<Repeat>(action, times);
  }
  bool init(FiniteTimeAction* action, uint32_t times);

  Repeat* clone() const override;
  void startWithTarget(Node* target) override;
  /// Runs rounds up to `seconds` after the start; every round that ends is stopped. Rounds of no
  /// time all run at once.
  void advanceTo(double seconds) override;
  void update(float progress) override;
  bool isDone() const override { return completed_ >= times_; }
  void halt() override;
  /// The action it repeats, owned by the repeat.
  FiniteTimeAction* getInnerAction() const { return inner_.get(); }
  /// Rounds finished since the start.
  uint64_t getCompletedRounds() const { return completed_; }

 private:
  RefPtr<FiniteTimeAction> inner_;
  uint32_t times_ = 0;
  uint64_t completed_ = 0;
  bool innerStarted_ = false;
};

/// Runs an action again and again; it never finishes, and as the last step of a sequence it keeps
/// that sequence running.
class RepeatForever : public ActionInterval {
 public:
  /// Runs `action` (retained) again and again; null when `action` is null.
  static RepeatForever* create(FiniteTimeAction* action) {
    return createAutoreleased<RepeatForever>(action);
  }
  bool init(FiniteTimeAction* action);

  RepeatForever* clone() const override;
  void startWithTarget(Node* target) override;
  /// Runs rounds up to `seconds` after the start. A round of no time runs once per call.
  void advanceTo(double seconds) override;
  bool isDone() const override { return false; }
  void halt() override;
  /// The action it repeats, owned by the repeat.
  FiniteTimeAction* getInnerAction() const { return inner_.get(); }
  /// Rounds finished since the start.
  uint64_t getCompletedRounds() const { return completed_; }

 private:
  RefPtr<FiniteTimeAction> inner_;
  uint64_t completed_ = 0;
  bool innerStarted_ = false;
};

}  // namespace engine
