/*
 * Scales a node over time, each axis on its own. ScaleTo interpolates from the scale found at the
 * start. ScaleBy remembers the factor it has applied so far and swaps it for the new one on each
 * update, so other scaling of the node survives.
 */
#include "platform/engine/action_scale.h"

#include "platform/engine/node.h"

namespace engine {

bool ScaleTo::init(float seconds, float scaleX, float scaleY) {
  endX_ = scaleX;
  endY_ = scaleY;
  return initWithDuration(seconds);
}

ScaleTo* ScaleTo::clone() const {
  return create(getDuration(), endX_, endY_);
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
}

void ScaleTo::update(float progress) {
  if (!target_) return;
  if (progress == 1) {
    target_->setScale(endX_, endY_);
  } else {
    target_->setScale(startX_ + (endX_ - startX_) * progress,
                      startY_ + (endY_ - startY_) * progress);
  }
}

bool ScaleBy::init(float seconds, float factorX, float factorY) {
  factorX_ = factorX;
  factorY_ = factorY;
  return initWithDuration(seconds);
}

ScaleBy* ScaleBy::clone() const {
  return create(getDuration(), factorX_, factorY_);
}

void ScaleBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Nothing is applied yet at the start, so a repeated run multiplies the scale the last one left.
  appliedX_ = appliedY_ = 1;
}

namespace {
// Replaces the share `applied` of a scale with `wanted`, leaving what others did to it.
float rescale(float scale, float& applied, float wanted) {
  // With factor 3 on a scale of 1, half way wants 2 and gives 2; at the end 2 / 2 * 3 gives 3. The
  // check avoids dividing by zero.
  float result = applied != 0 ? scale / applied * wanted : scale * wanted;
  applied = wanted;
  return result;
}
}  // namespace

void ScaleBy::update(float progress) {
  if (!target_) return;
  float x = rescale(target_->getScaleX(), appliedX_, 1 + (factorX_ - 1) * progress);
  float y = rescale(target_->getScaleY(), appliedY_, 1 + (factorY_ - 1) * progress);
  target_->setScale(x, y);
}

}  // namespace engine
