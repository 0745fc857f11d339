#pragma once
// A progress display over a sprite: part of the sprite's picture is shown, as a bar growing from
// a midpoint or as a clockwise sweep from twelve o'clock. Used on the frame thread, like every
// node.

#include "platform/engine/sprite.h"

namespace engine {

class ProgressTimer : public Node {
 public:
  /// A sweep about the midpoint, or a bar growing from it.
  enum class Type { RADIAL, BAR };

  /// A radial display of `sprite` (retained) at 0 %, autoreleased; null without a sprite.
  static ProgressTimer* create(Sprite* sprite);
  /// What create() calls; false without a sprite.
  bool init(Sprite* sprite);

  /// Sets how the part shown grows.
  void setType(Type type) { type_ = type; }
  /// How the part shown grows (radial unless set).
  Type getType() const { return type_; }
  /// Where the bar grows from, or the centre of the sweep (fractions of the content size).
  void setMidpoint(const Vec2& midpoint);
  /// Where the bar grows from, or the centre of the sweep.
  Vec2 getMidpoint() const { return midpoint_; }
  /// For a bar: how much each axis grows with the percentage (1 grows, 0 stays full).
  void setBarChangeRate(const Vec2& rate);
  /// How much each axis of a bar grows with the percentage.
  Vec2 getBarChangeRate() const { return rate_; }
  /// The part shown, clamped to 0..100 (not a number counts as 0).
  void setPercentage(float percentage);
  /// The part shown, 0..100.
  float getPercentage() const { return percentage_; }
  /// The sprite whose picture is shown, owned by the timer (never null).
  Sprite* getSprite() const { return sprite_.get(); }

  /// Draws the part of the sprite's picture that the percentage shows.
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
