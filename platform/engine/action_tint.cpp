/*
 * Blends the target's colour from what it was at start to a fixed end colour, channel by channel;
 * the last step writes the end colour itself.
 */
#include "platform/engine/action_tint.h"

#include <cmath>

#include "platform/engine/node.h"

namespace engine {

bool TintTo::init(float seconds, const Color3B& color) {
  end_ = color;
  return initWithDuration(seconds);
}

TintTo* TintTo::clone() const {
  return create(getDuration(), end_);
}

void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getColor();
}

namespace {
uint8_t mix(uint8_t from, uint8_t to, float progress) {
  // Progress beyond 1 can leave the byte range, so the value is clamped before the cast: 200 to
  // 250 at 1.5 gives 275, stored as 255.
  float value = std::round(from + (to - from) * progress);
  return static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
}
}  // namespace

void TintTo::update(float progress) {
  if (!target_) return;
  if (progress == 1) {
    target_->setColor(end_);
    return;
  }
  target_->setColor({mix(start_.r, end_.r, progress), mix(start_.g, end_.g, progress),
                     mix(start_.b, end_.b, progress)});
}

}  // namespace engine
