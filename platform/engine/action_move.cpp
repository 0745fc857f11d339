/*
 * Moves a node in a straight line over time. MoveBy adds its offset to a start that follows
 * outside moves, while MoveTo interpolates between two fixed points and overwrites them.
 */
#include "platform/engine/action_move.h"

#include "platform/engine/node.h"

namespace engine {

bool MoveBy::init(float seconds, const Vec2& offset) {
  offset_ = offset;
  return initWithDuration(seconds);
}

MoveBy* MoveBy::clone() const {
  return create(getDuration(), offset_);
}

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = previous_ = target->getPosition();
}

void MoveBy::update(float progress) {
  if (!target_) return;
  // Whatever else moved the target since the last update moves our path along with it.
  start_ += target_->getPosition() - previous_;
  // With offset 10 from 0, half way gives 5; if something else then adds 3, start_ becomes 3 and
  // the move ends at 13.
  previous_ = start_ + offset_ * progress;
  target_->setPosition(previous_);
}

bool MoveTo::init(float seconds, const Vec2& position) {
  end_ = position;
  return initWithDuration(seconds);
}

MoveTo* MoveTo::clone() const {
  return create(getDuration(), end_);
}

void MoveTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
}

void MoveTo::update(float progress) {
  if (!target_) return;
  // Uses end_ itself at 1, so rounding cannot leave the node beside it.
  target_->setPosition(progress == 1 ? end_ : start_ + (end_ - start_) * progress);
}

}  // namespace engine
