/*
 * Holds the transform maths that is more than one expression: rotation, composition, inversion and
 * the bounding box of a mapped rectangle.
 */
#include "platform/engine/affine_transform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace engine {

AffineTransform AffineTransform::rotation(float degrees) {
  double radians = degrees * std::numbers::pi / 180.0;
  float cosine = static_cast<float>(std::cos(radians));
  float sine = static_cast<float>(std::sin(radians));
  // At 90 degrees this is {0, -1, 1, 0}, which takes (0, 1) to (1, 0): clockwise with y up.
  return {cosine, -sine, sine, cosine, 0, 0};
}

AffineTransform AffineTransform::operator*(const AffineTransform& f) const {
  return {a * f.a + c * f.b, b * f.a + d * f.b,        a * f.c + c * f.d,
          b * f.c + d * f.d, a * f.tx + c * f.ty + tx, b * f.tx + d * f.ty + ty};
}

AffineTransform AffineTransform::inverse() const {
  float det = a * d - b * c;
  if (det == 0 || !std::isfinite(det)) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    return {0, 0, 0, 0, nan, nan};
  }
  float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  // The offset is undone after the inverse matrix: scale 2 with tx 6 gives ia 0.5 and an offset of
  // -3.
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Rect AffineTransform::apply(const Rect& r) const {
  // Rotation can make any corner the outermost one, so all four are mapped.
  Vec2 p[4] = {apply(Vec2(r.minX(), r.minY())), apply(Vec2(r.maxX(), r.minY())),
               apply(Vec2(r.minX(), r.maxY())), apply(Vec2(r.maxX(), r.maxY()))};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Vec2& q : p) {
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
