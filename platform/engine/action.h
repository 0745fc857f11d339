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

}  // namespace engine
