#pragma once
// The base of every timed action run on a node by the action manager.

#include "platform/engine/ref.h"

namespace engine {

class Node;

class Action : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  /// A fresh copy with the same settings, not started.
  virtual Action* clone() const = 0;
  /// Binds the action to `target` and resets its progress.
  virtual void startWithTarget(Node* target);
  /// Called once when the action finishes (or a sequence moves past it); not when it is removed.
  virtual void stop();
  /// Advances by `dt` seconds.
  virtual void step(float dt) = 0;
  /// Applies the progress 0..1.
  virtual void update(float progress);
  virtual bool isDone() const = 0;

  Node* getTarget() const { return target_; }
  Node* getOriginalTarget() const { return originalTarget_; }
  void setTarget(Node* target) { target_ = target; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  Action() = default;
  Node* target_ = nullptr;
  Node* originalTarget_ = nullptr;

 private:
  friend class ActionManager;
  int tag_ = kInvalidTag;
  bool managed_ = false;  // currently held by the action manager
};

/// An action that ends after a duration in seconds.
class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return duration_; }
  void setDuration(float seconds) { duration_ = seconds; }
  FiniteTimeAction* clone() const override = 0;

 protected:
  float duration_ = 0;
};

/// An action that does its whole work in one step.
class ActionInstant : public FiniteTimeAction {
 public:
  ActionInstant* clone() const override = 0;
  void startWithTarget(Node* target) override;
  /// Applies update(1) once.
  void step(float dt) override;
  bool isDone() const override { return done_; }

 private:
  bool done_ = false;
};

/// An action spread over its duration: each step advances the elapsed time and applies
/// update(elapsed / duration), clamped to 0..1. A duration of 0 finishes in its first step.
class ActionInterval : public FiniteTimeAction {
 public:
  bool initWithDuration(float seconds);
  ActionInterval* clone() const override = 0;
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override;
  double getElapsed() const { return elapsed_; }

 protected:
  double elapsed_ = 0;
};

}  // namespace engine
