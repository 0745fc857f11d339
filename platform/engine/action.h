#pragma once
// The base of every timed action run on a node by the action manager. Time is kept in double
// seconds; a moment within kTimeTolerance of a boundary counts as reaching it, so float frame
// steps land exactly on durations.
//
// Every action kind is made by its `create(...)`, which returns a new action owned by the
// autorelease pool until the end of the frame (running it or putting it in a container retains
// it), or null only where its comment says so; its `init(...)` takes the same arguments, is what
// create() calls, and answers false where create() answers null. Overrides of the virtual
// functions below keep the contract written here. Actions are made, run and read on the frame
// thread only.

#include <concepts>

#include "platform/engine/ref.h"

namespace engine {

class Node;

/// Seconds within which two moments count as the same.
inline constexpr double kTimeTolerance = 1e-6;

class Action : public Ref {
 public:
  /// The tag of an action nobody tagged.
  static constexpr int kInvalidTag = -1;

  /// A fresh autoreleased copy with the same settings, not started.
  virtual Action* clone() const = 0;
  /// Binds the action to `target` and resets its progress. Overrides must call the base.
  virtual void startWithTarget(Node* target);
  /// Called once when the action finishes (or a sequence moves past it); not when it is removed.
  virtual void stop();
  /// Advances by `dt` seconds.
  virtual void step(float dt) = 0;
  /// Applies the progress 0..1 (eased actions may pass values slightly outside).
  virtual void update(float progress);
  /// Whether the action has finished; asked after each step.
  virtual bool isDone() const = 0;
  /// Called when the action is dropped while running: it and its parts stop advancing at once,
  /// even in the middle of their own step. stop() is not called.
  virtual void halt();

  /// The node the action runs on: null before it starts and once it has stopped.
  Node* getTarget() const { return target_; }
  /// The node the action was last started on, kept after it stops; null before any start.
  Node* getOriginalTarget() const { return originalTarget_; }
  /// Points the action at another node without restarting it (containers pass their own target on).
  void setTarget(Node* target) { target_ = target; }
  /// The tag the action is found by, kInvalidTag unless one was set.
  int getTag() const { return tag_; }
  /// Sets the tag that getActionByTag() and the remove-by-tag calls look for.
  void setTag(int tag) { tag_ = tag; }

 protected:
  Action() = default;
  /// Changes whenever the action is started or halted; a container that runs callbacks compares
  /// it before and after each part to know whether it must give up the rest of its step.
  unsigned runToken() const { return runToken_; }

  Node* target_ = nullptr;
  Node* originalTarget_ = nullptr;

 private:
  friend class ActionManager;
  int tag_ = kInvalidTag;
  unsigned runToken_ = 0;
  bool managed_ = false;  // currently held by the action manager
  bool waiting_ = false;  // added during the manager's update: first stepped in the next one
};

/// An action that ends after a duration in seconds.
class FiniteTimeAction : public Action {
 public:
  /// The duration in seconds (infinite for actions that never end).
  float getDuration() const { return static_cast<float>(duration_); }
  /// Sets the duration in seconds (negative counts as 0).
  void setDuration(float seconds) { setExactDuration(seconds); }
  /// The duration at full precision, which containers add up.
  double getExactDuration() const { return duration_; }
  FiniteTimeAction* clone() const override = 0;
  /// Applies the state `seconds` after the start: what containers call in place of step(). The
  /// default applies update() with the progress, exactly 1 from the end on.
  virtual void advanceTo(double seconds);
  /// The progress 0..1 at `seconds` after the start; 1 once within the tolerance of the end.
  float progressAt(double seconds) const {
    if (seconds >= duration_ - kTimeTolerance) return 1;
    if (seconds <= 0) return 0;
    return static_cast<float>(seconds * perSecond_);
  }

 protected:
  /// Sets the duration (negative counts as 0).
  void setExactDuration(double seconds) {
    duration_ = seconds > 0 ? seconds : 0;
    perSecond_ = duration_ > 0 ? 1 / duration_ : 0;
  }

 private:
  double duration_ = 0;
  double perSecond_ = 0;  // 1 / duration_, cheaper than dividing each step
};

/// What the variadic container factories take: an action pointer, or nullptr (skipped).
template <class T>
concept ActionPointer = std::convertible_to<T, FiniteTimeAction*>;

/// An action that does its whole work, update(1), in its first step.
class ActionInstant : public FiniteTimeAction {
 public:
  ActionInstant* clone() const override = 0;
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  void advanceTo(double seconds) override;
  bool isDone() const override { return done_; }

 private:
  bool done_ = false;
};

/// An action spread over its duration: each step, its first included, adds its dt to the elapsed
/// time and applies update(elapsed / duration), clamped to 0..1. A duration of 0 is instant: it
/// finishes in its first step.
class ActionInterval : public FiniteTimeAction {
 public:
  /// Sets the duration (negative counts as 0); always true.
  bool initWithDuration(float seconds);
  ActionInterval* clone() const override = 0;
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  void advanceTo(double seconds) override;
  bool isDone() const override;
  /// Seconds since the start.
  double getElapsed() const { return elapsed_; }

 protected:
  double elapsed_ = 0;
};

}  // namespace engine
