#pragma once
// The small steps screens build their timed sequences from.

#include <functional>
#include <initializer_list>

namespace engine {
class Action;
class FiniteTimeAction;
}  // namespace engine

namespace skeleton {
class SkeletonAnimation;
}

/// A step that runs `step`.
engine::FiniteTimeAction* Call(std::function<void()> step);

/// A step that waits `seconds`.
engine::FiniteTimeAction* Wait(float seconds);

/// `step` run once `seconds` have passed.
engine::Action* After(float seconds, std::function<void()> step);

/// A walk on track 1 of `node`: the first step set, the others queued behind it, none looping.
void Walk(skeleton::SkeletonAnimation* node, std::initializer_list<const char*> steps);
