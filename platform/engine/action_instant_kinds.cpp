/*
 * Applies one change to the target, or calls a closure, in a single update() that ignores its
 * progress argument. Apart from the closure call, these updates do nothing without a target.
 * Copies are made through create(), so they share the settings but not the running state.
 */
#include "platform/engine/action_instant_kinds.h"

#include "platform/engine/node.h"

namespace engine {

bool Place::init(const Vec2& position) {
  position_ = position;
  return true;
}
Place* Place::clone() const {
  return create(position_);
}
void Place::update(float) {
  if (target_) target_->setPosition(position_);
}

Show* Show::clone() const {
  return create();
}
void Show::update(float) {
  if (target_) target_->setVisible(true);
}

Hide* Hide::clone() const {
  return create();
}
void Hide::update(float) {
  if (target_) target_->setVisible(false);
}

ToggleVisibility* ToggleVisibility::clone() const {
  return create();
}
void ToggleVisibility::update(float) {
  // The state is read when the action runs, so two toggles in a row cancel out.
  if (target_) target_->setVisible(!target_->isVisible());
}

bool RemoveSelf::init(bool cleanup) {
  cleanup_ = cleanup;
  return true;
}
RemoveSelf* RemoveSelf::clone() const {
  return create(cleanup_);
}
void RemoveSelf::update(float) {
  if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

bool CallFunc::init(std::function<void()> function) {
  function_ = std::move(function);
  // An empty function fails here, since calling one in update() would throw
  // std::bad_function_call.
  return static_cast<bool>(function_);
}
CallFunc* CallFunc::clone() const {
  return create(function_);
}
void CallFunc::update(float) {
  // A copy: the closure may release this action, and with it the stored closure.
  auto function = function_;
  function();
}

}  // namespace engine
