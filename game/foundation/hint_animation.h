#pragma once
// The hint overlay: a layer of parked hint sprites (a bobbing arrow, a travelling pointer, a circle
// mark, a tap pointer, a tap arrow and a rotate mark) that a show operation moves to a spot and
// animates, and HideHint parks again. Positions are window points the caller has already scaled;
// every show operation first stops its sprite's actions, so a new hint replaces the old one.

#include "platform/engine/geometry.h"
#include "platform/engine/layer.h"

namespace engine {
class Node;
class Scene;
class Sprite;
}  // namespace engine

class HintAnimation : public engine::Layer {
 public:
  static HintAnimation* create() { return engine::createAutoreleased<HintAnimation>(); }
  /// A scene holding a new overlay.
  static engine::Scene* scene();
  /// Builds the parked sprites; false when the layer cannot be set up.
  bool init() override;

  /// The tap arrow at `rotation` bobs from `position` after `delay` by 15 points in `direction`
  /// (0 down, 1 up, 2 right, 3 left, 4 down-left, 5 up-right, 6 down-right, 7 up-left; others stay
  /// still), 0.5 s each way, 4294967294 times. Visibility and anchor are left as they are.
  void ShowArrowHint(engine::Vec2 position, float rotation, float delay, int direction);
  /// The tap arrow, hidden, anchor (0.5, 0), placed; after `delay` shown and pulsing between 0.8
  /// and 1.0 of the average design scale (0.3 s each way).
  void ShowTapHintArrow(engine::Vec2 position, float rotation, float delay);
  /// The pointer, flipped, anchor (0.4, 1), swings along a curve from (x1, y1) to (x2, y2) over
  /// `seconds`, `repeats` times, then parks.
  void OneWayHintAnimation2(float delay, float x1, float y1, float x2, float y2, int repeats,
                            int seconds);
  /// The pointer, flipped, anchor (0.4, 1), slides from (x1 + 50 sx, y1) to (x2 + 50 sx, y2) over
  /// `seconds`, `repeats` times, then parks.
  void OneWayHintAnimation(float delay, float x1, float y1, float x2, float y2, int repeats,
                           int seconds);
  /// The pointer moves from (x1, y1) to (x2, y2) and back, `seconds` each way, `repeats` times,
  /// and rests visible at (x1, y1).
  void TwoWayHintAnimation(float delay, float x1, float y1, float x2, float y2, int repeats,
                           int seconds);
  /// Stops and parks every sprite but the bobbing arrow (visibility unchanged, the tap arrow's
  /// anchor back to the centre).
  void HideHint();

  /// Stops the tap arrow and parks it at (10000, 10000).
  void HideArrowHint();
  /// The tap pointer at `position` and `rotation`, shown after `delay`, pulsing in scale.
  void ShowTapHintHand(engine::Vec2 position, float rotation, float delay);
  /// The pointer at `position` blinks `repeats` times.
  void BlinkHint(engine::Vec2 position, int repeats);
  /// The pointer at `position` appears at the design scale after `delay` and blinks `repeats`
  /// times.
  void BlinkHint(engine::Vec2 position, float delay, int repeats);
  /// The circle mark pulses at `position` (between 0.3 and 0.8 of the average design scale).
  void RoundHint(engine::Vec2 position, float delay);
  /// The same, smaller (between 0.1 and 0.4 of the average design scale).
  void RoundHint_small(engine::Vec2 position, float delay);
  /// Stops and parks the circle mark, transparent.
  void HideRoundHint();
  /// Stops the node's actions, sets the average design scale and pulses it for ever.
  void setScalingEffect(engine::Node* node);
  /// Stops the node's actions and sets the average design scale.
  void StopScalingEffect(engine::Node* node);
  /// The overlay at z `z`; the pointer travels from `start` to `end` 10000 times after `delay`.
  void ShowIndication(engine::Vec2 start, engine::Vec2 end, float rotation, float delay, int z);
  /// The overlay at z `z`; the circle mark ripples at `position` for ever after `delay`.
  void ShowIndication(engine::Vec2 position, float delay, int z);
  /// Stops the pointer and the circle mark and makes both invisible.
  void HideIndication();
  /// The pointer from (x, y) to (x - width, y) along a curve and back, `repeats` times, then parks.
  void RoundHintContinue(float delay, float x, float y, int repeats, float width, int seconds);
  /// The rotate mark at `position` turns a full circle each 1.1 s after `delay`.
  void ShowRotateHint(engine::Vec2 position, float rotation, float delay);
  /// The bobbing arrow at `position` in one of four looks (0..3); others only place it.
  void Show_NewArrow_Hint(engine::Vec2 position, int kind);
  /// Stops the bobbing arrow and makes it transparent.
  void Hide_NewArrow_Hint();

  engine::Sprite* getBobbingArrow() const { return bobbingArrow_; }
  engine::Sprite* getPointer() const { return pointer_; }
  engine::Sprite* getCircleMark() const { return circleMark_; }
  engine::Sprite* getTapPointer() const { return tapPointer_; }
  /// The tap arrow; a host may give it another picture.
  engine::Sprite* getArrow() const { return arrow_; }
  engine::Sprite* getRotateMark() const { return rotateMark_; }

 private:
  engine::Sprite* bobbingArrow_ = nullptr;
  engine::Sprite* pointer_ = nullptr;
  engine::Sprite* circleMark_ = nullptr;
  engine::Sprite* tapPointer_ = nullptr;
  engine::Sprite* arrow_ = nullptr;
  engine::Sprite* rotateMark_ = nullptr;
  int rotation_ = 0;
};
