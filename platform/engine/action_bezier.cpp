/*
 * Moves a node along a cubic curve that begins at its starting position. The relative form carries
 * over moves made by others between updates, while the absolute form turns its points into offsets
 * at the start and overwrites the position each time.
 */
#include "platform/engine/action_bezier.h"

#include "platform/engine/node.h"

namespace engine {

bool BezierBy::init(float seconds, const BezierConfig& curve) {
  curve_ = curve;
  return initWithDuration(seconds);
}

BezierBy* BezierBy::clone() const {
  return create(getDuration(), curve_);
}

void BezierBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = previous_ = target->getPosition();
}

Vec2 BezierBy::offsetAt(float progress) const {
  float t = progress, u = 1 - progress;
  // The curve starts at the origin, so the first point drops out.
  float a = 3 * u * u * t, b = 3 * u * t * t, c = t * t * t;
  return curve_.controlPoint1 * a + curve_.controlPoint2 * b + curve_.endPosition * c;
}

void BezierBy::update(float progress) {
  if (!target_) return;
  // Any move made since the last update shifts the start: with previous_ at (10, 0) and the node
  // now at (13, 0), start_ gains (3, 0).
  start_ += target_->getPosition() - previous_;
  previous_ = start_ + offsetAt(progress);
  target_->setPosition(previous_);
}

bool BezierTo::init(float seconds, const BezierConfig& curve) {
  absolute_ = curve;
  return BezierBy::init(seconds, curve);
}

BezierTo* BezierTo::clone() const {
  return create(getDuration(), absolute_);
}

void BezierTo::startWithTarget(Node* target) {
  BezierBy::startWithTarget(target);
  // Needs start_, which the base call has just set. Working from absolute_ lets a restart from
  // another place end at the same point.
  curve_ = {absolute_.controlPoint1 - start_, absolute_.controlPoint2 - start_,
            absolute_.endPosition - start_};
}

void BezierTo::update(float progress) {
  if (!target_) return;
  // The end point is used directly, as adding the offset back to start_ could leave a rounding
  // error.
  target_->setPosition(progress == 1 ? absolute_.endPosition : start_ + offsetAt(progress));
}

}  // namespace engine
