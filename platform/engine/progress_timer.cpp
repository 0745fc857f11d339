/*
 * Draws part of a sprite's picture by building its own geometry from the sprite's texture, colour,
 * flips and blend mode. Shapes are worked out in a unit square with y up, and vertexAt turns each
 * point into a world position with matching texture coordinates. The setters clamp their input, so
 * draw can rely on fractions within 0..1 and a percentage within 0..100.
 */
#include "platform/engine/progress_timer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/engine/renderer.h"

namespace engine {
namespace {
constexpr double kTurn = 2 * std::numbers::pi;

// Where the ray from `m` at `angle` (clockwise from straight up) leaves the unit square.
Vec2 boundaryPoint(Vec2 m, double angle) {
  double dx = std::sin(angle), dy = std::cos(angle);
  double t = 1e9;
  // Each axis gives the distance to the side the ray heads for, and the nearer one wins. An axis
  // the ray hardly moves along is skipped to avoid dividing by almost zero. From (0.5, 0.5) at a
  // quarter turn, only x counts: t = 0.5 gives (1, 0.5).
  if (std::fabs(dx) > 1e-9) t = std::min(t, ((dx > 0 ? 1 : 0) - m.x) / dx);
  if (std::fabs(dy) > 1e-9) t = std::min(t, ((dy > 0 ? 1 : 0) - m.y) / dy);
  return {static_cast<float>(m.x + t * dx), static_cast<float>(m.y + t * dy)};
}

double clockwiseAngle(Vec2 from, Vec2 to) {
  // Passing x before y measures from straight up, clockwise. From the centre, corner (0, 1) gives
  // -pi/4, which becomes 7pi/4.
  double angle = std::atan2(to.x - from.x, to.y - from.y);
  return angle < 0 ? angle + kTurn : angle;
}
}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
  return createAutoreleased<ProgressTimer>(sprite);
}

bool ProgressTimer::init(Sprite* sprite) {
  if (!sprite) return false;
  sprite_ = sprite;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setContentSize(sprite->getContentSize());
  return true;
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
  midpoint_ = {std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f)};
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
  rate_ = {std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f)};
}

void ProgressTimer::setPercentage(float percentage) {
  percentage_ = percentage >= 0.0f ? std::min(percentage, 100.0f) : 0.0f;  // NaN reads as 0
}

Vertex ProgressTimer::vertexAt(Vec2 f, const AffineTransform& toWorld, Color4B color) const {
  const Texture* texture = sprite_->getTexture();
  Size size = getContentSize();
  Rect rect = sprite_->getTextureRect();
  Size ts = texture->getContentSize();
  float fu = sprite_->isFlippedX() ? 1 - f.x : f.x;
  // Texture rows run downwards while `f.y` runs upwards, so the unflipped case is the one that
  // inverts.
  float fv = sprite_->isFlippedY() ? f.y : 1 - f.y;
  return {toWorld.apply(Vec2(f.x * size.width, f.y * size.height)),
          color,
          {(rect.minX() + fu * rect.size.width) / ts.width,
           (rect.minY() + fv * rect.size.height) / ts.height}};
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) {
  const Texture* texture = sprite_->getTexture();
  // This check must come before any vertexAt call, which dereferences the texture.
  if (!texture || percentage_ <= 0) return;
  float alpha = percentage_ / 100;
  Color4B color =
      Renderer::vertexColor(sprite_->getColor(), opacity * sprite_->getOpacity() / 255.0f);
  BlendFunc blend = sprite_->getBlendFunc();
  if (type_ == Type::BAR) {
    // With rate (1, 0), midpoint 0.5 and 25 %, `ex` is 0.25, `ey` is 1 and `x0` is 0.375: a
    // full-height strip from 0.375 to 0.625.
    float ex = (1 - rate_.x) + rate_.x * alpha, ey = (1 - rate_.y) + rate_.y * alpha;
    float x0 = midpoint_.x * (1 - ex), y0 = midpoint_.y * (1 - ey);
    Vertex quad[4] = {vertexAt({x0, y0}, toWorld, color), vertexAt({x0 + ex, y0}, toWorld, color),
                      vertexAt({x0, y0 + ey}, toWorld, color),
                      vertexAt({x0 + ex, y0 + ey}, toWorld, color)};
    renderer.addQuad(texture, blend, quad, getGlobalZOrder());
    return;
  }
  // A fan around the midpoint, with a corner wherever the sweep passes one.
  double end = alpha * kTurn;
  std::vector<std::pair<double, Vec2>> rim{{0, boundaryPoint(midpoint_, 0)},
                                           {end, boundaryPoint(midpoint_, end)}};
  for (Vec2 corner : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)}) {
    double angle = clockwiseAngle(midpoint_, corner);
    // Corners at exactly 0 or `end` are left out because the rim already has points at those
    // angles.
    if (angle > 0 && angle < end) rim.emplace_back(angle, corner);
  }
  // Corners were added in list order, but neighbours in the rim must be neighbours in the sweep.
  // At 50 % from the centre, the rim holds four points, giving three triangles.
  std::sort(rim.begin(), rim.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Vertex> fan;
  Vertex centre = vertexAt(midpoint_, toWorld, color);
  for (size_t i = 0; i + 1 < rim.size(); ++i) {
    fan.push_back(centre);
    fan.push_back(vertexAt(rim[i].second, toWorld, color));
    fan.push_back(vertexAt(rim[i + 1].second, toWorld, color));
  }
  renderer.addTriangles(texture, blend, fan.data(), fan.size(), getGlobalZOrder());
}

}  // namespace engine
