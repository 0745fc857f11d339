#pragma once
// Actions that do their work at once: place, show, hide, toggle visibility, remove self and call a
// closure. In a sequence they take no time.

#include <functional>

#include "platform/engine/action.h"
#include "platform/engine/geometry.h"

namespace engine {

/// Puts the target at a position.
class Place : public ActionInstant {
 public:
  /// Puts the target at `position` in its first step.
  static Place* create(const Vec2& position) { return createAutoreleased<Place>(position); }
  bool init(const Vec2& position);
  Place* clone() const override;
  void update(float progress) override;

 private:
  Vec2 position_;
};

/// Makes the target visible.
class Show : public ActionInstant {
 public:
  /// Makes the target visible in its first step.
  static Show* create() { return createAutoreleased<Show>(); }
  bool init() { return true; }
  Show* clone() const override;
  void update(float progress) override;
};

/// Makes the target invisible.
class Hide : public ActionInstant {
 public:
  /// Makes the target invisible in its first step.
  static Hide* create() { return createAutoreleased<Hide>(); }
  bool init() { return true; }
  Hide* clone() const override;
  void update(float progress) override;
};

/// Flips the target's visibility.
class ToggleVisibility : public ActionInstant {
 public:
  /// Flips the target's visibility in its first step.
  static ToggleVisibility* create() { return createAutoreleased<ToggleVisibility>(); }
  bool init() { return true; }
  ToggleVisibility* clone() const override;
  void update(float progress) override;
};

/// Removes the target from its parent (cleaning it up, which stops its actions, by default).
class RemoveSelf : public ActionInstant {
 public:
  /// Removes the target from its parent in its first step, cleaning it up when `cleanup`.
  static RemoveSelf* create(bool cleanup = true) { return createAutoreleased<RemoveSelf>(cleanup); }
  bool init(bool cleanup);
  RemoveSelf* clone() const override;
  void update(float progress) override;

 private:
  bool cleanup_ = true;
};

/// Calls a closure. The closure may change anything, its own target and actions included.
class CallFunc : public ActionInstant {
 public:
  /// Calls `function` (kept by the action) in its first step; null when `function` is empty.
  static CallFunc* create(std::function<void()> function) {
    return createAutoreleased<CallFunc>(std::move(function));
  }
  bool init(std::function<void()> function);
  CallFunc* clone() const override;
  void update(float progress) override;

 private:
  std::function<void()> function_;
};

}  // namespace engine
