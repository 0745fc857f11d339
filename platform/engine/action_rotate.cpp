/*
 * Turns a node over time. RotateTo works out the shorter turn at the start and overwrites the
 * rotation, while RotateBy carries over changes others made since its last update.
 */
#include "platform/engine/action_rotate.h"

#include <cmath>

#include "platform/engine/node.h"

namespace engine {

bool RotateTo::init(float seconds, float degrees) {
  end_ = degrees;
  return initWithDuration(seconds);
}

RotateTo* RotateTo::clone() const {
  return create(getDuration(), end_);
}

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
  // The difference folded into -180 .. 180: a half turn goes clockwise.
  double turn = std::fmod(static_cast<double>(end_) - start_, 360.0);
  // fmod leaves a value between -360 and 360, so one correction is enough. From 350 to 10 it gives
  // -340, which becomes a turn of 20.
  if (turn > 180) turn -= 360;
  if (turn <= -180) turn += 360;
  turn_ = static_cast<float>(turn);
}

void RotateTo::update(float progress) {
  if (!target_) return;
  // That turn runs up towards 370, and the last update writes the requested 10.
  target_->setRotation(progress == 1 ? end_ : start_ + turn_ * progress);
}

bool RotateBy::init(float seconds, float degrees) {
  turn_ = degrees;
  return initWithDuration(seconds);
}

RotateBy* RotateBy::clone() const {
  return create(getDuration(), turn_);
}

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = previous_ = target->getRotation();
}

void RotateBy::update(float progress) {
  if (!target_) return;
  start_ += target_->getRotation() - previous_;
  previous_ = start_ + turn_ * progress;
  target_->setRotation(previous_);
}

}  // namespace engine
