#pragma once
// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.

#include "platform/engine/geometry.h"

namespace engine {

/// A 2D affine map of points, (a c tx; b d ty) applied to column vectors; a plain value that any
/// thread may use.
struct AffineTransform {
  float a = 1, b = 0, c = 0, d = 1;
  float tx = 0, ty = 0;

  /// The map that leaves every point where it is.
  static constexpr AffineTransform identity() { return {}; }
  /// The map that moves every point by (x, y).
  static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
  /// The map that scales about the origin by `sx` and `sy`.
  static AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  /// A clockwise rotation by `degrees` (y up).
  static AffineTransform rotation(float degrees);

  /// The point `p` mapped.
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
