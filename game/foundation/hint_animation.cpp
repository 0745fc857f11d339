/*
 * Shows the player what to do by animating a small set of sprites that are made once in init and
 * then reused. The hints share these sprites, so a method that starts one first stops the sprite's
 * running actions, then sets position and look, and usually waits out a delay before the motion
 * begins. A property that a method does not set keeps the value the previous hint left. Hiding
 * stops the actions and then parks the sprite far away, makes it transparent or turns its
 * visibility off, depending on the method.
 */
#include "game/foundation/hint_animation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/foundation/design_space.h"
#include "game/foundation/node_builders.h"
#include "platform/engine/actions.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite.h"

using engine::DelayTime;
using engine::FadeIn;
using engine::FadeOut;
using engine::FadeTo;
using engine::MoveTo;
using engine::Place;
using engine::Repeat;
using engine::RepeatForever;
using engine::ScaleTo;
using engine::Sequence;
using engine::Spawn;
using engine::Vec2;

namespace {

// Repeats that end only after a very long while: 2^32 - 2 and 2^32 - 1.
constexpr uint32_t kLongRepeats = 4294967294u;
constexpr uint32_t kLongestRepeats = 4294967295u;

constexpr Vec2 kPointerParking{10000.0f, 100000.0f};
constexpr Vec2 kFirstParking{1000000.0f, 1000000.0f};

// `round` run `repeats` times, the caller's count taken as the engine's unsigned count (-1 gives
// 4294967295). A round without length (a travel time of 0 s) runs once: every further run would
// end in the same state, and billions of them would hold up the frame.
engine::Repeat* Rounds(engine::FiniteTimeAction* round, int repeats) {
  uint32_t times = static_cast<uint32_t>(repeats);
  if (round->getExactDuration() <= engine::kTimeTolerance) times = std::min(times, 1u);
  return Repeat::create(round, times);
}

// The offsets are plain units that are not multiplied by the design scale. Direction 4 from (100,
// 200) bobs to (85, 185); an unknown direction gives no offset, so the arrow stays still.
Vec2 ArrowOffset(int direction) {
  switch (direction) {
    case 0:
      return {0, -15};
    case 1:
      return {0, 15};
    case 2:
      return {15, 0};
    case 3:
      return {-15, 0};
    case 4:
      return {-15, -15};
    case 5:
      return {15, 15};
    case 6:
      return {15, -15};
    case 7:
      return {-15, 15};
    default:
      return {0, 0};
  }
}

}  // namespace

engine::Scene* HintAnimation::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (scene) {
    // If the layer cannot be made, the caller still gets a scene, only an empty one.
    if (HintAnimation* layer = create()) scene->addChild(layer);
  }
  return scene;
}

bool HintAnimation::init() {
  if (!engine::Layer::init()) return false;
  float s = AverageDesignScale();

  pointer_ = SpriteOrEmpty("Common_ArrowIndication.png");
  pointer_->setScale(s);
  pointer_->setPosition(kFirstParking);
  pointer_->setRotation(60);
  addChild(pointer_, 0);
  // The pointer stays visible but fully transparent, so hints that use it have to raise its
  // opacity, for example with a FadeIn of 0 s.
  pointer_->setOpacity(0);

  circleMark_ = SpriteOrEmpty("Common_Indication_Round.png");
  circleMark_->setScale(s);
  circleMark_->setPosition(kFirstParking);
  addChild(circleMark_, 0);
  circleMark_->setOpacity(0);

  // Borrows the texture of pointer_, which therefore has to be created first.
  tapPointer_ = engine::Sprite::createWithTexture(pointer_->getTexture());
  tapPointer_->setAnchorPoint(Vec2(0, 1));
  tapPointer_->setScale(s);
  addChild(tapPointer_, 0);
  tapPointer_->setVisible(false);

  arrow_ = SpriteOrEmpty("Common_ArrowIndication.png");
  arrow_->setPosition(kNearParkingPoint);
  addChild(arrow_, 20);

  rotateMark_ = SpriteOrEmpty("CommonRotatehint.png");
  rotateMark_->setPosition(kNearParkingPoint);
  addChild(rotateMark_, 20);

  bobbingArrow_ = createSprite(this, {"Arrow_Hint.png", kParkingPoint, 5});
  return true;
}

void HintAnimation::ShowArrowHint(Vec2 position, float rotation, float delay, int direction) {
  // An endless bob from an earlier hint would otherwise keep moving the arrow alongside the new
  // one.
  arrow_->stopAllActions();
  arrow_->setRotation(rotation);
  Vec2 target = position + ArrowOffset(direction);
  // The arrow stays where it was until the delay ends, then jumps to `position` and bobs once a
  // second. Each bob ends exactly on `position`, so it does not drift.
  arrow_->runAction(Sequence::create(
      DelayTime::create(delay), Place::create(position),
      Repeat::create(Sequence::create(MoveTo::create(0.5f, target), MoveTo::create(0.5f, position)),
                     kLongRepeats)));
}

void HintAnimation::ShowTapHintArrow(Vec2 position, float rotation, float delay) {
  float s = AverageDesignScale();
  arrow_->stopAllActions();
  // Hidden at once because the arrow is put in place before the delay; the Show after the delay
  // reveals it.
  arrow_->setVisible(false);
  // The pulse scales around the anchor, so this point of the arrow stays on `position`. HideHint
  // sets the anchor back to the centre, while HideArrowHint leaves it as it is.
  arrow_->setAnchorPoint(Vec2(0.5f, 0));
  arrow_->setRotation(rotation);
  arrow_->setPosition(position);
  arrow_->runAction(Sequence::create(
      DelayTime::create(delay), engine::Show::create(),
      Repeat::create(Sequence::create(ScaleTo::create(0.3f, 0.8f * s), ScaleTo::create(0.3f, s)),
                     kLongRepeats)));
}

void HintAnimation::OneWayHintAnimation2(float delay, float x1, float y1, float x2, float y2,
                                         int repeats, int seconds) {
  Vec2 start(x1, y1);
  Vec2 end(x2, y2);
  float distance = std::hypot(x2 - x1, y2 - y1);
  float time = static_cast<float>(seconds);
  pointer_->stopAllActions();
  pointer_->setRotation(static_cast<float>(rotation_));
  pointer_->setFlippedY(true);
  pointer_->setAnchorPoint(Vec2(0.4f, 1));
  pointer_->setPosition(start);
  // The first control point equals the start, so the pointer sets off towards the second one. From
  // (100, 100) to (400, 500) the distance is 500 and the second control point is (650, 750), which
  // bends the path out beyond the end.
  engine::BezierConfig curve{start, Vec2(x2 + distance / 2, y2 + 250), end};
  // The return to the start position and angle happens after the fade-out, so the jump back is not
  // seen. With `seconds` 2 a round takes 2.6 s: the travel, the fade-out, the pause and the
  // fade-in.
  auto* round = Sequence::create(
      Spawn::create(engine::BezierTo::create(time, curve),
                    engine::RotateTo::create(time, static_cast<float>(rotation_ - 150))),
      FadeOut::create(0.2f), Place::create(start),
      engine::RotateTo::create(0, static_cast<float>(rotation_)), DelayTime::create(0.2f),
      FadeIn::create(0.2f));
  // The zero-length FadeIn makes the pointer opaque once the delay is over, since init and
  // HideHint leave it transparent. After the last round the pointer is parked, so no separate hide
  // call is needed.
  pointer_->runAction(Sequence::create(DelayTime::create(delay), FadeIn::create(0),
                                       Rounds(round, repeats), Place::create(kNearParkingPoint)));
}

void HintAnimation::OneWayHintAnimation(float delay, float x1, float y1, float x2, float y2,
                                        int repeats, int seconds) {
  // Both ends move by the same amount, so the path keeps its direction and length. With a
  // horizontal design scale of 1, a hint from x 200 to x 400 runs from 250 to 450.
  float shift = 50 * DesignScaleX();
  Vec2 start(x1 + shift, y1);
  pointer_->stopAllActions();
  pointer_->setRotation(static_cast<float>(rotation_));
  pointer_->setFlippedY(true);
  pointer_->setPosition(start);
  pointer_->setAnchorPoint(Vec2(0.4f, 1));
  // Hide and Show bracket the jump back to the start, so the pointer is only ever seen travelling
  // towards the end.
  auto* round = Sequence::create(MoveTo::create(static_cast<float>(seconds), Vec2(x2 + shift, y2)),
                                 engine::Hide::create(), Place::create(start),
                                 DelayTime::create(0.2f), engine::Show::create());
  pointer_->runAction(Sequence::create(DelayTime::create(delay), FadeIn::create(0),
                                       Rounds(round, repeats), Place::create(kNearParkingPoint)));
}

void HintAnimation::TwoWayHintAnimation(float delay, float x1, float y1, float x2, float y2,
                                        int repeats, int seconds) {
  float time = static_cast<float>(seconds);
  pointer_->stopAllActions();
  pointer_->setRotation(static_cast<float>(rotation_));
  // An earlier hint may have been stopped while the pointer was hidden, as in the pause of
  // OneWayHintAnimation or after HideIndication.
  pointer_->setVisible(true);
  pointer_->setPosition(x1, y1);
  // With `seconds` 0 this round has no length, and Rounds then runs it at most once. After the
  // last round the pointer rests at (x1, y1) until another call moves or hides it.
  auto* round =
      Sequence::create(MoveTo::create(time, Vec2(x2, y2)), MoveTo::create(time, Vec2(x1, y1)));
  pointer_->runAction(
      Sequence::create(DelayTime::create(delay), FadeIn::create(0), Rounds(round, repeats)));
}

void HintAnimation::HideHint() {
  // The actions have to stop before the sprite is parked, or a running move would bring it back.
  // The bobbing arrow is not touched here; Hide_NewArrow_Hint takes care of it.
  pointer_->stopAllActions();
  pointer_->setPosition(kPointerParking);
  pointer_->setOpacity(0);
  circleMark_->stopAllActions();
  circleMark_->setPosition(kPointerParking);
  circleMark_->setOpacity(0);
  arrow_->stopAllActions();
  arrow_->setPosition(kNearParkingPoint);
  // Undoes the anchor of ShowTapHintArrow, so that the next ShowArrowHint places the arrow by its
  // centre.
  arrow_->setAnchorPoint(Vec2(0.5f, 0.5f));
  tapPointer_->stopAllActions();
  tapPointer_->setPosition(kNearParkingPoint);
  rotateMark_->stopAllActions();
  rotateMark_->setPosition(kNearParkingPoint);
}

void HintAnimation::HideArrowHint() {
  arrow_->stopAllActions();
  arrow_->setPosition(kNearParkingPoint);
}

void HintAnimation::ShowTapHintHand(Vec2 position, float rotation, float delay) {
  float s = AverageDesignScale();
  tapPointer_->stopAllActions();
  tapPointer_->setVisible(false);
  tapPointer_->setAnchorPoint(Vec2(0, 1));
  tapPointer_->setRotation(rotation);
  tapPointer_->setPosition(position);
  // One press takes 1 s: shrink 0.3, hold 0.1, grow 0.3, rest 0.3. The anchor is a corner of the
  // picture, so that corner stays on `position` while the rest shrinks.
  auto* round = Sequence::create(ScaleTo::create(0.3f, 0.8f * s), DelayTime::create(0.1f),
                                 ScaleTo::create(0.3f, s), DelayTime::create(0.3f));
  tapPointer_->runAction(Sequence::create(DelayTime::create(delay), engine::Show::create(),
                                          Repeat::create(round, kLongRepeats)));
}

void HintAnimation::BlinkHint(Vec2 position, int repeats) {
  pointer_->stopAllActions();
  pointer_->setPosition(position);
  pointer_->setRotation(static_cast<float>(rotation_));
  pointer_->setVisible(true);
  // A blink takes 1.5 s and ends transparent, so after the last one the pointer is already out of
  // sight and needs no parking.
  auto* round = Sequence::create(FadeIn::create(0.5f), DelayTime::create(0.5f),
                                 FadeOut::create(0.3f), DelayTime::create(0.2f));
  pointer_->runAction(Rounds(round, repeats));
}

void HintAnimation::BlinkHint(Vec2 position, float delay, int repeats) {
  DesignFactors f = CurrentDesignFactors();
  pointer_->stopAllActions();
  pointer_->setPosition(position);
  pointer_->setRotation(static_cast<float>(rotation_));
  pointer_->setVisible(true);
  // Scale 0 keeps the pointer out of sight during the delay, whatever its opacity. The zero-length
  // ScaleTo then restores its size, with separate factors for the two axes where init used their
  // average.
  pointer_->setScale(0);
  auto* round = Sequence::create(FadeIn::create(0.3f), DelayTime::create(0.5f),
                                 FadeOut::create(0.2f), DelayTime::create(0.2f));
  pointer_->runAction(Sequence::create(DelayTime::create(delay), ScaleTo::create(0, f.sx, f.sy),
                                       Rounds(round, repeats)));
}

namespace {

// The circle mark's pulse between `low` and `high` times the average design scale.
void PulseCircle(engine::Sprite* mark, Vec2 position, float delay, float rest, int rotation,
                 float low, float high) {
  float s = AverageDesignScale();
  mark->stopAllActions();
  mark->setScale(rest * s);
  // Raises the mark above its siblings in the same parent only; the order of the parent itself
  // does not change.
  if (engine::Node* parent = mark->getParent()) parent->reorderChild(mark, 100000);
  mark->setPosition(position);
  mark->setRotation(static_cast<float>(rotation));
  // Two actions run side by side, and the pulse does not wait for the first. With a delay of 1 s
  // on a transparent mark, the pulse shrinks it unseen by 0.5 s, and this action shows it at the
  // high scale at 1 s. The growing step at 1.5 s finds it already that large, so the first visible
  // shrink starts at 3 s.
  mark->runAction(Sequence::create(
      DelayTime::create(delay),
      Spawn::create(FadeTo::create(0.01f, 255), ScaleTo::create(0.01f, high * s))));
  // Here `delay` is also the rest at each end of the pulse, so a longer delay slows the whole
  // rhythm: a delay of 1 s makes a cycle of 3 s.
  mark->runAction(RepeatForever::create(
      Sequence::create(ScaleTo::create(0.5f, low * s), DelayTime::create(delay),
                       ScaleTo::create(0.5f, high * s), DelayTime::create(delay))));
}

}  // namespace

void HintAnimation::RoundHint(Vec2 position, float delay) {
  PulseCircle(circleMark_, position, delay, 1.0f, rotation_, 0.3f, 0.8f);
}

void HintAnimation::RoundHint_small(Vec2 position, float delay) {
  PulseCircle(circleMark_, position, delay, 0.5f, rotation_, 0.1f, 0.4f);
}

void HintAnimation::HideRoundHint() {
  circleMark_->stopAllActions();
  circleMark_->setPosition(kPointerParking);
  // Transparent again, so that the next PulseCircle can keep the mark unseen until its own delay
  // has passed.
  circleMark_->setOpacity(0);
}

void HintAnimation::setScalingEffect(engine::Node* node) {
  if (!node) return;
  float s = AverageDesignScale();
  // This ends whatever else the node was running, such as a move, so call it before starting other
  // actions on the node.
  node->stopAllActions();
  node->setScale(s);
  node->runAction(RepeatForever::create(
      Sequence::create(ScaleTo::create(0.3f, 1.1f * s), ScaleTo::create(0.3f, s))));
}

void HintAnimation::StopScalingEffect(engine::Node* node) {
  if (!node) return;
  // The pulse has no tag to find it by, so it is ended by stopping all of the node's actions.
  node->stopAllActions();
  node->setScale(AverageDesignScale());
}

void HintAnimation::ShowIndication(Vec2 start, Vec2 end, float rotation, float delay, int z) {
  // `z` is used twice: for this layer among its siblings, and below for the pointer among the
  // layer's children.
  setLocalZOrder(z);
  pointer_->stopAllActions();
  reorderChild(pointer_, z);
  pointer_->setRotation(rotation);
  pointer_->setPosition(start);
  pointer_->setVisible(true);
  // The travel time grows with the distance, giving a steady 200 units a second: an offset of
  // (300, 400) is 500 units and takes 2.5 s. When start and end coincide the time is 0, and Rounds
  // cuts the 10000 repeats to one.
  float time = std::hypot(end.x - start.x, end.y - start.y) * 0.005f;
  auto* round =
      Sequence::create(engine::Show::create(), MoveTo::create(time, end), Place::create(start));
  pointer_->runAction(Sequence::create(DelayTime::create(delay), Rounds(round, 10000)));
}

void HintAnimation::ShowIndication(Vec2 position, float delay, int z) {
  setLocalZOrder(z);
  circleMark_->stopAllActions();
  circleMark_->setPosition(position);
  circleMark_->setVisible(false);
  // The zero-length first step sets scale 0 and full opacity whatever the mark had before; it then
  // grows to 1.2 while fading out over 1 s. These scales are absolute and ignore the design scale.
  auto* ripple =
      Sequence::create(Spawn::create(ScaleTo::create(0, 0), FadeTo::create(0, 255)),
                       Spawn::create(ScaleTo::create(1.0f, 1.2f), FadeTo::create(1.0f, 0)));
  circleMark_->runAction(Sequence::create(DelayTime::create(delay), engine::Show::create(),
                                          RepeatForever::create(ripple)));
}

void HintAnimation::HideIndication() {
  pointer_->stopAllActions();
  // Only visibility is turned off; position and opacity stay as they were, unlike in HideHint.
  pointer_->setVisible(false);
  circleMark_->stopAllActions();
  circleMark_->setVisible(false);
}

void HintAnimation::RoundHintContinue(float delay, float x, float y, int repeats, float width,
                                      int seconds) {
  float time = static_cast<float>(seconds);
  Vec2 start(x, y);
  Vec2 far(x - width, y);
  pointer_->stopAllActions();
  pointer_->setPosition(start);
  pointer_->setVisible(true);
  pointer_->setOpacity(255);
  // The two curves form a closed loop, one bulging towards larger y and the other towards smaller
  // y. For (500, 300) and width 200 the far end is (300, 300), and the control points 100 units
  // off the line carry the path 75 units from it. A negative width puts the far end on the other
  // side of x.
  engine::BezierConfig out{Vec2(x, y + 100), Vec2(x - width, y + 100), far};
  engine::BezierConfig back{Vec2(x - width, y - 100), Vec2(x, y - 100), start};
  // Each curve takes the full `seconds`, so one loop lasts twice that.
  auto* round =
      Sequence::create(engine::BezierTo::create(time, out), engine::BezierTo::create(time, back));
  pointer_->runAction(Sequence::create(DelayTime::create(delay), Rounds(round, repeats),
                                       Place::create(kNearParkingPoint)));
}

void HintAnimation::ShowRotateHint(Vec2 position, float rotation, float delay) {
  rotateMark_->stopAllActions();
  rotateMark_->setVisible(false);
  rotateMark_->setRotation(rotation);
  rotateMark_->setPosition(position);
  // A full turn relative to the current angle ends where it began, so the mark keeps `rotation`
  // from round to round; each takes 1.1 s.
  auto* round = Sequence::create(engine::RotateBy::create(1.0f, -360), DelayTime::create(0.1f));
  rotateMark_->runAction(Sequence::create(DelayTime::create(delay), engine::Show::create(),
                                          Repeat::create(round, kLongRepeats)));
}

void HintAnimation::Show_NewArrow_Hint(Vec2 position, int kind) {
  struct Look {
    float rotation;
    bool mirrored;
    Vec2 bob;
  };
  static const Look kLooks[] = {{180, false, {-15, -15}},
                                {0, false, {15, 15}},
                                {-180, true, {15, -15}},
                                {0, true, {-15, 15}}};
  bobbingArrow_->stopAllActions();
  bobbingArrow_->setPosition(position);
  bobbingArrow_->setOpacity(255);
  // For an unknown kind the arrow is still placed and made opaque, but it stands still with the
  // rotation and scale it last had. The check also keeps the index inside the four looks.
  if (kind < 0 || kind > 3) return;
  const Look& look = kLooks[kind];
  // Mirroring is done by a negative x scale, so the scale targets below must carry the sign too,
  // or the arrow would flip over during the bob. Kind 2 goes from (-1, 1) to (-1.1, 1.1) and back.
  float sign = look.mirrored ? -1.0f : 1.0f;
  bobbingArrow_->setRotation(look.rotation);
  bobbingArrow_->setScale(sign, 1.0f);
  // The second move is the exact opposite of the first, so the arrow returns to its place after
  // each round of 0.9 s.
  auto* round =
      Sequence::create(Spawn::create(engine::MoveBy::create(0.3f, look.bob),
                                     ScaleTo::create(0.3f, 1.1f * sign, 1.1f)),
                       Spawn::create(engine::MoveBy::create(0.3f, Vec2(-look.bob.x, -look.bob.y)),
                                     ScaleTo::create(0.3f, sign, 1.0f)),
                       DelayTime::create(0.3f));
  bobbingArrow_->runAction(Repeat::create(round, kLongestRepeats));
}

void HintAnimation::Hide_NewArrow_Hint() {
  bobbingArrow_->stopAllActions();
  // The arrow keeps its position and is only made transparent; Show_NewArrow_Hint makes it opaque
  // again.
  bobbingArrow_->setOpacity(0);
}
