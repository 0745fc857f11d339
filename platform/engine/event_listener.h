#pragma once
// Touch (one by one) and key listeners, bound to a node or given a fixed priority.

#include <functional>

#include "platform/engine/event.h"
#include "platform/engine/ref.h"

namespace engine {

class Node;
class Touch;

class EventListener : public Ref {
 public:
  enum class Kind { TouchOneByOne, Keyboard };
  Kind getKind() const { return kind_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  /// The node whose drawing order gives this listener's priority, or null for a fixed priority.
  Node* getNode() const { return node_; }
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
  static EventListenerTouchOneByOne* create() {
    return createAutoreleased<EventListenerTouchOneByOne>();
  }
  EventListenerTouchOneByOne() : EventListener(Kind::TouchOneByOne) {}
  bool init() { return true; }

  /// Answers whether this listener takes the touch; only then do moved and ended reach it.
  std::function<bool(Touch*, Event*)> onTouchBegan;
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  std::function<void(Touch*, Event*)> onTouchCancelled;

  /// A swallowing listener that takes a touch keeps it from every listener below it.
  void setSwallowTouches(bool swallow) { swallow_ = swallow; }
  bool isSwallowTouches() const { return swallow_; }

 private:
  bool swallow_ = false;
};

class EventListenerKeyboard : public EventListener {
 public:
  static EventListenerKeyboard* create() { return createAutoreleased<EventListenerKeyboard>(); }
  EventListenerKeyboard() : EventListener(Kind::Keyboard) {}
  bool init() { return true; }

  std::function<void(KeyCode, Event*)> onKeyPressed;
  std::function<void(KeyCode, Event*)> onKeyReleased;
};

}  // namespace engine
