#pragma once
// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.

#include "platform/engine/geometry.h"

namespace engine {

struct AffineTransform {
  float a = 1, b = 0, c = 0, d = 1;
  float tx = 0, ty = 0;

  static constexpr AffineTransform identity() { return {}; }
  static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  /// A clockwise rotation by `degrees` (y up).
  static AffineTransform rotation(float degrees);

  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  /// This transform applied after `first`: (this * first)(p) == this(first(p)).
  AffineTransform operator*(const AffineTransform& first) const;
  /// The inverse. A singular transform (a node scaled to 0) has none: its "inverse" maps every
  /// point to NaN, so no point test passes on it.
  AffineTransform inverse() const;
  /// The axis-aligned box holding the transformed rectangle.
  Rect apply(const Rect& r) const;
  constexpr bool operator==(const AffineTransform&) const = default;
};

}  // namespace engine
