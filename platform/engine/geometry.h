#pragma once
// Points, sizes and rectangles in design units (y up): plain values whose operators do the usual
// arithmetic; any thread may use them.

#include <cmath>

namespace engine {

struct Vec2 {
  float x = 0;
  float y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float px, float py) : x(px), y(py) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  Vec2& operator-=(Vec2 o) { return *this = *this - o; }
  constexpr bool operator==(const Vec2&) const = default;

  /// The distance from the origin.
  float length() const { return std::hypot(x, y); }
  /// The distance to `o`.
  float distance(Vec2 o) const { return (*this - o).length(); }
  /// The origin.
  static constexpr Vec2 zero() { return {0, 0}; }
};

struct Size {
  float width = 0;
  float height = 0;

  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  constexpr Size operator*(float s) const { return {width * s, height * s}; }
  constexpr bool operator==(const Size&) const = default;
};

struct Rect {
  Vec2 origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
  constexpr bool operator==(const Rect&) const = default;

  /// The left, bottom, right and top edges and the centre lines.
  constexpr float minX() const { return origin.x; }
  constexpr float minY() const { return origin.y; }
  constexpr float maxX() const { return origin.x + size.width; }
  constexpr float maxY() const { return origin.y + size.height; }
  constexpr float midX() const { return origin.x + size.width / 2; }
  constexpr float midY() const { return origin.y + size.height / 2; }

  /// Half-open: the lower and left edges are inside, the upper and right ones are not, so an empty
  /// rectangle contains no point.
  constexpr bool containsPoint(Vec2 p) const {
    return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY();
  }
  /// Whether the two rectangles share any area or touch along an edge.
  constexpr bool intersectsRect(const Rect& o) const {
    return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
  }
  /// Whether the circle at `centre` with `radius` reaches into the rectangle.
  bool intersectsCircle(Vec2 centre, float radius) const {
    float nearestX = std::fmax(minX(), std::fmin(centre.x, maxX()));
    float nearestY = std::fmax(minY(), std::fmin(centre.y, maxY()));
    float dx = centre.x - nearestX;
    float dy = centre.y - nearestY;
    return dx * dx + dy * dy <= radius * radius;
  }
};

}  // namespace engine
