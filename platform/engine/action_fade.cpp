/*
 * Blends a node's opacity from the value read at the start to a fixed end value.
 */
#include "platform/engine/action_fade.h"

#include "platform/engine/node.h"

namespace engine {

bool FadeTo::init(float seconds, uint8_t opacity) {
  end_ = opacity;
  return initWithDuration(seconds);
}

FadeTo* FadeTo::clone() const {
  return create(getDuration(), end_);
}

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getOpacity();
}

void FadeTo::update(float progress) {
  if (!target_) return;
  if (progress == 1) {
    target_->setOpacity(end_);
    return;
  }
  // Rounded half up, clamped (eased progress may leave 0..1).
  double value = static_cast<double>(start_ + (end_ - start_) * progress) + 0.5;
  // From 0 to 255, progress 0.5 gives 127.5 + 0.5 = 128. An eased 1.1 gives about 281 and is
  // clamped to 255 before the cast, which is undefined for values out of range.
  target_->setOpacity(static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value));
}

FadeIn* FadeIn::clone() const {
  return create(getDuration());
}

FadeOut* FadeOut::clone() const {
  return create(getDuration());
}

}  // namespace engine
