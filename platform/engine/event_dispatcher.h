#pragma once
// Delivers touches and keys to listeners: the node drawn on top first, fixed priorities around
// them (negative before, positive after). Listeners of paused or not-running nodes get nothing.
// The director owns the dispatcher; everything here is called on the frame thread, and a listener
// may add or remove listeners while it is called.

#include <vector>

#include "platform/engine/event_listener.h"
#include "platform/engine/geometry.h"
#include "platform/engine/touch.h"

namespace engine {

class Node;

class EventDispatcher {
 public:
  /// Registers `listener` (retained) with the priority of `node`'s place in the drawing order.
  void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
  /// Registers `listener` (retained) at a fixed priority (not 0): lower values hear first.
  void addEventListenerWithFixedPriority(EventListener* listener, int priority);
  /// Unregisters `listener` and drops its reference; nothing for one not registered.
  void removeEventListener(EventListener* listener);
  /// Unregisters every listener bound to `node`.
  void removeEventListenersForTarget(Node* node);
  /// Unregisters every listener.
  void removeAllEventListeners();

  /// Switches all dispatch on or off.
  void setEnabled(bool enabled) { enabled_ = enabled; }
  /// Whether dispatch is on (it is at first).
  bool isEnabled() const { return enabled_; }

  /// A touch began at a design point (y up) seen at a view point: offered to each listener in
  /// turn until one takes it. One touch at a time; a second begin while one is active is ignored.
  void touchBegan(Vec2 location, Vec2 inView);
  /// The touch moved, ended or was taken away: delivered to the listeners that took it.
  void touchMoved(Vec2 location, Vec2 inView);
  void touchEnded(Vec2 location, Vec2 inView);
  void touchCancelled();
  /// Whether a touch has begun and not yet ended or been cancelled.
  bool isTouchActive() const { return touchActive_; }

  /// A key went down or up: delivered to every key listener that can hear it.
  void keyPressed(KeyCode key);
  void keyReleased(KeyCode key);

 private:
  enum class Phase { Moved, Ended, Cancelled };
  std::vector<RefPtr<EventListener>> ordered(EventListener::Kind kind) const;
  static bool canHear(const EventListener& listener);
  void finishTouch(Phase phase);
  using KeyHandler = std::function<void(KeyCode, Event*)>;
  void dispatchKey(KeyCode key, KeyHandler EventListenerKeyboard::*handler);

  std::vector<RefPtr<EventListener>> listeners_;
  std::vector<RefPtr<EventListenerTouchOneByOne>> claimed_;
  RefPtr<Touch> touch_;
  bool touchActive_ = false;
  bool enabled_ = true;
};

}  // namespace engine
