/*
 * Lets a sequence change a plain property of its target between other steps. Each action stores
 * its number when created and writes it only when it is run, because the target is not known
 * before then. A clone carries the same number and no target.
 */
#include "game/foundation/node_value_actions.h"

#include "platform/engine/node.h"

TagChangeAction* TagChangeAction::create(unsigned value) {
  return engine::createAutoreleased<TagChangeAction>(value);
}

bool TagChangeAction::init(unsigned value) {
  value_ = value;
  return true;
}

TagChangeAction* TagChangeAction::clone() const {
  return create(value_);
}

void TagChangeAction::update(float) {
  // Tags are signed, so values up to 2147483647 keep their meaning and larger ones turn negative.
  if (target_) target_->setTag(static_cast<int>(value_));
}

LocalZOrderAction* LocalZOrderAction::create(unsigned value) {
  return engine::createAutoreleased<LocalZOrderAction>(value);
}

bool LocalZOrderAction::init(unsigned value) {
  value_ = value;
  return true;
}

LocalZOrderAction* LocalZOrderAction::clone() const {
  return create(value_);
}

void LocalZOrderAction::update(float) {
  if (target_) target_->setLocalZOrder(static_cast<int>(value_));
}

GlobalZOrderAction* GlobalZOrderAction::create(unsigned value) {
  return engine::createAutoreleased<GlobalZOrderAction>(value);
}

bool GlobalZOrderAction::init(unsigned value) {
  value_ = value;
  return true;
}

GlobalZOrderAction* GlobalZOrderAction::clone() const {
  return create(value_);
}

void GlobalZOrderAction::update(float) {
  // A float holds whole numbers exactly only up to 16777216; above that neighbouring orders can
  // merge, as 16777217 becomes 16777216.
  if (target_) target_->setGlobalZOrder(static_cast<float>(value_));
}
