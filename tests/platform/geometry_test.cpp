/*
 * Checks rectangle tests and affine transforms against small numbers worked out by hand, with no
 * engine running. The cases sit on edges and corners, where a changed comparison or a swapped
 * order of factors would show first.
 */
#include <gtest/gtest.h>

#include "platform/engine/affine_transform.h"
#include "platform/engine/geometry.h"

namespace {
using engine::Rect;
using engine::Vec2;

TEST(Rect, PointTestIsHalfOpen) {
  // The left and bottom edges belong to the rectangle, the right and top ones do not, so
  // rectangles side by side never share a point. A rectangle of zero size does not even contain
  // its own origin.
  struct Case {
    Rect rect;
    Vec2 point;
    bool inside;
  } cases[] = {
      {{0, 0, 10, 10}, {0, 0}, true},       {{0, 0, 10, 10}, {9.99f, 9.99f}, true},
      {{0, 0, 10, 10}, {10, 5}, false},     {{0, 0, 10, 10}, {5, 10}, false},
      {{0, 0, 10, 10}, {-0.01f, 5}, false}, {{5, 5, 0, 0}, {5, 5}, false},
      {{-4, -4, 8, 8}, {-4, 3.9f}, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.rect.containsPoint(c.point), c.inside)
        << c.point.x << "," << c.point.y << " in " << c.rect.minX() << "," << c.rect.minY();
  }
}

TEST(Rect, RectangleAndCircleIntersection) {
  Rect r(0, 0, 10, 10);
  EXPECT_TRUE(r.intersectsRect({9, 9, 5, 5}));
  EXPECT_TRUE(r.intersectsRect({10, 0, 5, 5}));  // touching edges meet
  EXPECT_FALSE(r.intersectsRect({11, 0, 5, 5}));
  EXPECT_TRUE(r.intersectsCircle({5, 5}, 1));     // centre inside
  // The nearest point is (10,5), exactly 3 away, so touching counts.
  EXPECT_TRUE(r.intersectsCircle({13, 5}, 3));    // reaches the right edge
  // The circle's bounding box (9 to 17) does overlap the rectangle; only the distance to the
  // corner, the root of 18, rules it out.
  EXPECT_FALSE(r.intersectsCircle({13, 13}, 4));  // corner is 4.24 away
  EXPECT_TRUE(r.intersectsCircle({13, 13}, 4.3f));
}

TEST(AffineTransform, ClockwiseRotationAndInverse) {
  // The right-hand factor applies first: (1,0) turns to (0,-1) and then moves to (5,-1). The other
  // order would give (0,-6).
  auto t = engine::AffineTransform::translation(5, 0) * engine::AffineTransform::rotation(90);
  Vec2 p = t.apply(Vec2(1, 0));  // (1,0) turned clockwise is (0,-1)
  EXPECT_NEAR(p.x, 5, 1e-5);
  EXPECT_NEAR(p.y, -1, 1e-5);
  Vec2 back = t.inverse().apply(p);
  EXPECT_NEAR(back.x, 1, 1e-5);
  EXPECT_NEAR(back.y, 0, 1e-5);
}

}  // namespace
