/*
 * Moves a node along a straight line with parabolic hops added to its y. JumpBy shifts the origin
 * of its path by whatever else moved the node since its last update, so movers running side by
 * side add up. JumpTo turns its destination into an offset at the start and then overwrites the
 * position instead.
 */
#include "platform/engine/action_jump.h"

#include <cmath>

#include "platform/engine/node.h"

namespace engine {

bool JumpBy::init(float seconds, const Vec2& offset, float height, uint32_t jumps) {
  offset_ = offset;
  height_ = height;
  jumps_ = jumps;
  return initWithDuration(seconds);
}

JumpBy* JumpBy::clone() const {
  return create(getDuration(), offset_, height_, jumps_);
}

void JumpBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = previous_ = target->getPosition();
}

Vec2 JumpBy::offsetAt(float progress) const {
  double hop = static_cast<double>(progress) * jumps_;
  double within = hop - std::floor(hop);
  // With height 10 and 2 jumps, progress 0.25 gives hop 0.5, within 0.5 and a lift of 10, the
  // peak.
  double lift = progress >= 1 ? 0 : 4.0 * height_ * within * (1 - within);
  return {offset_.x * progress, static_cast<float>(offset_.y * progress + lift)};
}

void JumpBy::update(float progress) {
  if (!target_) return;
  start_ += target_->getPosition() - previous_;
  previous_ = start_ + offsetAt(progress);
  target_->setPosition(previous_);
}

bool JumpTo::init(float seconds, const Vec2& position, float height, uint32_t jumps) {
  end_ = position;
  return JumpBy::init(seconds, Vec2(), height, jumps);
}

JumpTo* JumpTo::clone() const {
  return create(getDuration(), end_, height_, jumps_);
}

void JumpTo::startWithTarget(Node* target) {
  JumpBy::startWithTarget(target);
  // Needs the start_ that the base call has just set.
  offset_ = end_ - start_;
}

void JumpTo::update(float progress) {
  if (!target_) return;
  target_->setPosition(progress == 1 ? end_ : start_ + offsetAt(progress));
}

}  // namespace engine
