#pragma once
// Delivers touches and keys to listeners: the node drawn on top first, fixed priorities around
// them (negative before, positive after). Listeners of paused or not-running nodes get nothing.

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
  void removeEventListener(EventListener* listener);
  void removeEventListenersForTarget(Node* node);
  void removeAllEventListeners();

  /// Switches all dispatch on or off.
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }

  /// Touch input at a design point (y up) seen at a view point; one touch at a time.
  void touchBegan(Vec2 location, Vec2 inView);
  void touchMoved(Vec2 location, Vec2 inView);
  void touchEnded(Vec2 location, Vec2 inView);
  void touchCancelled();
  bool isTouchActive() const { return touchActive_; }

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
