/*
 * Swaps a sprite's picture by handing the work to a second action, so the step in the sequence
 * only measures time. With a delay of 2, the step ends after 2 seconds while the sprite itself
 * runs a 2-second wait followed by a one-frame animation.
 */
#include "game/foundation/image_change_action.h"

#include "platform/engine/actions.h"
#include "platform/engine/animate.h"
#include "platform/engine/animation.h"
#include "platform/engine/sprite.h"

ImageChangeAction* ImageChangeAction::create(const std::string& file, float delay) {
  return engine::createAutoreleased<ImageChangeAction>(file, delay);
}

ImageChangeAction* ImageChangeAction::create(const std::string& file) {
  return create(file, 0.0f);
}

bool ImageChangeAction::init(const std::string& file, float delay) {
  if (delay < 0) return false;
  file_ = file;
  return initWithDuration(delay);
}

// The delay is kept only as the base class's duration, so the copy reads it back from there.
ImageChangeAction* ImageChangeAction::clone() const {
  return create(file_, getDuration());
}

void ImageChangeAction::startWithTarget(engine::Node* target) {
  engine::ActionInterval::startWithTarget(target);
  // Only a sprite can show a picture; the change is its own action, so it outlives this step.
  if (!dynamic_cast<engine::Sprite*>(target)) return;
  engine::Animation* animation = engine::Animation::createWithFiles({file_}, 0.1f);
  target->runAction(engine::Sequence::create(engine::DelayTime::create(getDuration()),
                                             engine::Animate::create(animation)));
}
