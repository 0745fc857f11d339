/*
 * Turns progress into a frame number and sets that frame's texture on the target sprite. The start
 * saves the sprite's texture and rect, which stop may put back. A target that is not a sprite is
 * left alone.
 */
#include "platform/engine/animate.h"

#include <cmath>

#include "platform/engine/sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
  return createAutoreleased<Animate>(animation);
}

bool Animate::init(Animation* animation) {
  if (!animation) return false;
  animation_ = animation;
  return initWithDuration(animation->getDuration());
}

Animate* Animate::clone() const {
  return create(animation_.get());
}

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // No index equals -1, so a restarted action sets its first frame again.
  shown_ = -1;
  if (auto* sprite = dynamic_cast<Sprite*>(target)) {
    original_ = sprite->getTexture();
    originalRect_ = sprite->getTextureRect();
  }
}

void Animate::update(float progress) {
  auto* sprite = dynamic_cast<Sprite*>(target_);
  long frames = static_cast<long>(animation_->getFrameCount());
  if (!sprite || frames == 0) return;
  long total = frames * animation_->getLoops();
  // Counts frames across all loops: 4 frames in 2 loops at 0.7 give index 5, so frame 1. At
  // progress 1 the floor gives 8, cut to 7.
  long index = std::min(total - 1, static_cast<long>(std::floor(progress * total)));
  if (index == shown_) return;
  shown_ = index;
  sprite->setTexture(animation_->getFrame(static_cast<size_t>(index % frames)));
}

void Animate::stop() {
  auto* sprite = dynamic_cast<Sprite*>(target_);
  if (sprite && animation_->getRestoreOriginalFrame()) {
    sprite->setTexture(original_.get());
    if (original_) sprite->setTextureRect(originalRect_);
  }
  ActionInterval::stop();
}

}  // namespace engine
