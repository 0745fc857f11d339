/*
 * Wraps engine actions as short building blocks for sequences, and queues skeleton animations in
 * order on one track.
 */
#include "game/foundation/screen_steps.h"

#include <utility>

#include "platform/engine/actions.h"
#include "platform/skeleton/skeleton_animation.h"

engine::FiniteTimeAction* Call(std::function<void()> step) {
  return engine::CallFunc::create(std::move(step));
}

engine::FiniteTimeAction* Wait(float seconds) {
  return engine::DelayTime::create(seconds);
}

engine::Action* After(float seconds, std::function<void()> step) {
  return engine::Sequence::create(Wait(seconds), Call(std::move(step)));
}

void Walk(skeleton::SkeletonAnimation* node, std::initializer_list<const char*> steps) {
  bool first = true;
  for (const char* step : steps) {
    // Setting replaces whatever the track was playing, while adding waits its turn, so only the
    // first name is set. An empty list leaves the track untouched.
    if (first) {
      node->setAnimation(1, step, false);
    } else {
      node->addAnimation(1, step, false, 0);
    }
    first = false;
  }
}
