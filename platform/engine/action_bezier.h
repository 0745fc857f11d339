#pragma once
// Moving along a cubic Bézier curve: by offsets from the start (several at once add up) or to
// absolute points (ending exactly on the end point).

#include "platform/engine/action.h"
#include "platform/engine/geometry.h"

namespace engine {

/// A cubic curve from the start through two control points to an end point.
struct BezierConfig {
  Vec2 controlPoint1;
  Vec2 controlPoint2;
  Vec2 endPosition;
};

class BezierBy : public ActionInterval {
 public:
  /// Moves the target along the curve over `seconds`; the curve's points are offsets from where
  /// the target starts.
  static BezierBy* create(float seconds, const BezierConfig& curve) {
    return createAutoreleased<BezierBy>(seconds, curve);
  }
  bool init(float seconds, const BezierConfig& curve);
  BezierBy* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float progress) override;

 protected:
  /// The offset from the start at `progress`.
  Vec2 offsetAt(float progress) const;
  BezierConfig curve_;
  Vec2 start_;
  Vec2 previous_;
};

class BezierTo : public BezierBy {
 public:
  /// Moves the target along the curve over `seconds`, ending exactly on its end point; the
  /// curve's points are positions in the target's parent.
  static BezierTo* create(float seconds, const BezierConfig& curve) {
    return createAutoreleased<BezierTo>(seconds, curve);
  }
  bool init(float seconds, const BezierConfig& curve);
  BezierTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float progress) override;

 private:
  BezierConfig absolute_;
};

}  // namespace engine
