#pragma once
// Instant steps of an action sequence that drive a skeleton node's track 0. The skeleton is the one
// given at creation (not the step's target) and is kept alive while the step exists.

#include <string>

#include "platform/engine/action.h"
#include "platform/engine/ref.h"
#include "platform/skeleton/skeleton_animation.h"

/// What both steps hold: the skeleton, the animation's name and the loop flag.
class SkeletonTrackAction : public engine::ActionInstant {
 public:
  bool init(skeleton::SkeletonAnimation* node, const std::string& name, bool loop) {
    return initWithAniamtion(node, name, loop);
  }
  /// Stores the three values; false for a null skeleton.
  bool initWithAniamtion(skeleton::SkeletonAnimation* node, const std::string& name, bool loop);

 protected:
  engine::RefPtr<skeleton::SkeletonAnimation> node_;
  std::string name_;
  bool loop_ = false;
};

/// Puts the skeleton in the setup pose and sets `name` on track 0, replacing what it plays.
class SetAnimationAction : public SkeletonTrackAction {
 public:
  /// Null for a null skeleton.
  static SetAnimationAction* create(skeleton::SkeletonAnimation* node, const std::string& name,
                                    bool loop);
  SetAnimationAction* clone() const override;
  void update(float progress) override;
};

/// Queues `name` on track 0 with delay 0, so it starts when the current entry ends.
class AddAnimationAction : public SkeletonTrackAction {
 public:
  /// Null for a null skeleton.
  static AddAnimationAction* create(skeleton::SkeletonAnimation* node, const std::string& name,
                                    bool loop);
  AddAnimationAction* clone() const override;
  void update(float progress) override;
};
