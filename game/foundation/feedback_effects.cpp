/*
 * Builds short action sequences and starts them on the caller's node. Scale targets are absolute,
 * taken from the design factors or from the node's own scale, so a pulse settles on a known size
 * instead of growing with each run. Calls return at once and the motion plays out over later
 * frames.
 */
#include "game/foundation/feedback_effects.h"

#include "game/foundation/design_space.h"
#include "platform/engine/actions.h"
#include "platform/engine/node.h"

using engine::DelayTime;
using engine::ScaleTo;
using engine::Sequence;

void BouncingJelly(engine::Node* node, float step, float delay) {
  if (!node) return;
  DesignFactors f = CurrentDesignFactors();
  node->runAction(Sequence::create(
      DelayTime::create(delay), ScaleTo::create(step, 1.2f * f.sx, 0.9f * f.sy),
      ScaleTo::create(step, 0.85f * f.sx, f.sy), ScaleTo::create(step, f.sx, f.sy)));
}

void ScaleInOutEffect(engine::Node* node) {
  if (!node) return;
  float s = AverageDesignScale();
  engine::Action* pulse = engine::RepeatForever::create(
      Sequence::create(ScaleTo::create(0.5f, 1.1f * s), ScaleTo::create(0.5f, s)));
  // The tag is what lets the delayed overload notice this pulse and leave the node alone.
  pulse->setTag(kScalePulseTag);
  node->runAction(pulse);
}

void ScaleInOutEffect(engine::Node* node, float delay) {
  if (!node || node->getActionByTag(kScalePulseTag)) return;
  // The scale is read now, not after the delay, and both ends of the pulse come from it: 0.8
  // swings between 0.9 and 0.8.
  float a = node->getScaleX();
  float b = node->getScaleY();
  node->runAction(Sequence::create(
      DelayTime::create(delay),
      engine::RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, a + 0.1f, b + 0.1f),
                                                     ScaleTo::create(0.5f, a, b)))));
}

void ScaleInOutEffectOnce(engine::Node* node) {
  if (!node) return;
  float s = AverageDesignScale();
  engine::Action* pulse =
      Sequence::create(ScaleTo::create(0.2f, 1.1f * s), ScaleTo::create(0.2f, s));
  pulse->setTag(kScalePulseTag);
  node->runAction(pulse);
}

void TapEffect(engine::Node* node) {
  if (!node) return;
  float s = AverageDesignScale();
  // The easing wraps the pair as a whole, so it bends the timing across both steps, 0.4 s in all,
  // rather than each step alone.
  node->runAction(engine::EaseBackOut::create(
      Sequence::create(ScaleTo::create(0.2f, 1.1f * s), ScaleTo::create(0.2f, s))));
}

void MoveToPositionEffect(engine::Node* node, engine::Vec2 position, float delay) {
  if (!node) return;
  node->runAction(
      Sequence::create(DelayTime::create(delay),
                       engine::EaseBackOut::create(engine::MoveTo::create(1.0f, position))));
}

void ToolBackToPositionEffect(engine::Node* moving, engine::Node* resting, engine::Vec2 position,
                              float delay) {
  if (moving) {
    moving->runAction(
        Sequence::create(DelayTime::create(delay),
                         engine::EaseSineOut::create(engine::MoveTo::create(1.0f, position)),
                         engine::Place::create(kFarParkingPoint)));
  }
  if (resting) {
    // The extra 1.0 s matches the length of the move above: with a delay of 0.5, the moving node
    // is parked and the resting one appears at about 1.5 s. Change both together.
    resting->runAction(Sequence::create(DelayTime::create(delay + 1.0f), engine::Show::create()));
  }
}
