#pragma once
// A progress display over a sprite: part of the sprite's picture is shown, as a bar growing from
// a midpoint or as a clockwise sweep from twelve o'clock.

#include "platform/engine/sprite.h"

namespace engine {

class ProgressTimer : public Node {
 public:
  enum class Type { RADIAL, BAR };

  /// A radial display of `sprite` at 0 %; null without a sprite.
  static ProgressTimer* create(Sprite* sprite);
  bool init(Sprite* sprite);

  void setType(Type type) { type_ = type; }
  Type getType() const { return type_; }
  /// Where the bar grows from, or the centre of the sweep (fractions of the content size).
  void setMidpoint(const Vec2& midpoint);
  Vec2 getMidpoint() const { return midpoint_; }
  /// For a bar: how much each axis grows with the percentage (1 grows, 0 stays full).
  void setBarChangeRate(const Vec2& rate);
  Vec2 getBarChangeRate() const { return rate_; }
  /// The part shown, clamped to 0..100 (not a number counts as 0).
  void setPercentage(float percentage);
  float getPercentage() const { return percentage_; }
  Sprite* getSprite() const { return sprite_.get(); }

  void draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) override;

 private:
  Vertex vertexAt(Vec2 fraction, const AffineTransform& toWorld, Color4B color) const;

  RefPtr<Sprite> sprite_;
  Type type_ = Type::RADIAL;
  Vec2 midpoint_{0.5f, 0.5f};
  Vec2 rate_{1, 1};
  float percentage_ = 0;
};

}  // namespace engine
