/*
 * Stores a skeleton, an animation name and a loop flag at creation and uses them in update, when
 * the step's turn in the sequence comes. One step replaces what track 0 plays; the other queues
 * behind it.
 */
#include "game/foundation/skeleton_animation_actions.h"

bool SkeletonTrackAction::initWithAniamtion(skeleton::SkeletonAnimation* node,
                                            const std::string& name, bool loop) {
  // Refusing null here lets both update methods use node_ unchecked.
  if (!node) return false;
  node_ = node;
  name_ = name;
  loop_ = loop;
  return true;
}

SetAnimationAction* SetAnimationAction::create(skeleton::SkeletonAnimation* node,
                                               const std::string& name, bool loop) {
  return engine::createAutoreleased<SetAnimationAction>(node, name, loop);
}

// The copy drives the same skeleton and takes its own hold on it.
SetAnimationAction* SetAnimationAction::clone() const {
  return create(node_.get(), name_, loop_);
}

void SetAnimationAction::update(float) {
  // Without this, bones and slots the new animation does not key would keep the pose the previous
  // one left.
  node_->setToSetupPose();
  node_->setAnimation(0, name_, loop_);
}

AddAnimationAction* AddAnimationAction::create(skeleton::SkeletonAnimation* node,
                                               const std::string& name, bool loop) {
  return engine::createAutoreleased<AddAnimationAction>(node, name, loop);
}

AddAnimationAction* AddAnimationAction::clone() const {
  return create(node_.get(), name_, loop_);
}

void AddAnimationAction::update(float) {
  node_->addAnimation(0, name_, loop_, 0.0f);
}
