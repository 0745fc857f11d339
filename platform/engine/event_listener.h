#pragma once
// Touch (one by one) and key listeners, bound to a node or given a fixed priority. Each is made by
// create() (autoreleased; registering it retains it), and its handlers run on the frame thread.

#include <functional>

#include "platform/engine/event.h"
#include "platform/engine/ref.h"

namespace engine {

class Node;
class Touch;

class EventListener : public Ref {
 public:
  enum class Kind { TouchOneByOne, Keyboard };
  /// Whether it hears touches or keys.
  Kind getKind() const { return kind_; }
  /// A disabled listener hears nothing until enabled again.
  void setEnabled(bool enabled) { enabled_ = enabled; }
  /// Whether it hears events (it does at first).
  bool isEnabled() const { return enabled_; }
  /// The node whose drawing order gives this listener's priority, or null for a fixed priority.
  Node* getNode() const { return node_; }
  /// Whether a dispatcher holds it.
  bool isRegistered() const { return registered_; }

 protected:
  explicit EventListener(Kind kind) : kind_(kind) {}

 private:
  friend class EventDispatcher;
  Kind kind_;
  bool enabled_ = true;
  bool registered_ = false;
  Node* node_ = nullptr;
  int fixedPriority_ = 0;
};

class EventListenerTouchOneByOne : public EventListener {
 public:
  /// A touch listener without handlers, autoreleased.
  static EventListenerTouchOneByOne* create() {
    return createAutoreleased<EventListenerTouchOneByOne>();
  }
  /// A listener without handlers; create() is the way to make one.
  EventListenerTouchOneByOne() : EventListener(Kind::TouchOneByOne) {}
  /// What create() calls; always true.
  bool init() { return true; }

  /// Answers whether this listener takes the touch; only then do moved and ended reach it.
  std::function<bool(Touch*, Event*)> onTouchBegan;
  /// Called as the touch it took moves, ends, or is taken away.
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  std::function<void(Touch*, Event*)> onTouchCancelled;

  /// A swallowing listener that takes a touch keeps it from every listener below it.
  void setSwallowTouches(bool swallow) { swallow_ = swallow; }
  /// Whether it swallows the touches it takes (false at first).
  bool isSwallowTouches() const { return swallow_; }

 private:
  bool swallow_ = false;
};

class EventListenerKeyboard : public EventListener {
 public:
  /// A key listener without handlers, autoreleased.
  static EventListenerKeyboard* create() { return createAutoreleased<EventListenerKeyboard>(); }
  /// A listener without handlers; create() is the way to make one.
  EventListenerKeyboard() : EventListener(Kind::Keyboard) {}
  /// What create() calls; always true.
  bool init() { return true; }

  /// Called when a key goes down and when it comes up.
  std::function<void(KeyCode, Event*)> onKeyPressed;
  std::function<void(KeyCode, Event*)> onKeyReleased;
};

}  // namespace engine
