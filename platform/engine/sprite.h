#pragma once
// A node that draws a picture (a texture, or a rectangle of one) over its content size. Made by
// its create functions (autoreleased; null only where they say so) and used on the frame thread,
// like every node.

#include <string>

#include "platform/engine/blend_func.h"
#include "platform/engine/node.h"
#include "platform/engine/render_backend.h"
#include "platform/engine/texture.h"

namespace engine {

class Sprite : public Node {
 public:
  /// An empty sprite: no picture, content size 0; null only when out of memory.
  static Sprite* create() { return createAutoreleased<Sprite>(); }
  /// A sprite of picture `file` (through the texture cache), or null when it cannot be loaded
  /// (logged once per name).
  static Sprite* create(const std::string& file);
  /// A sprite of `texture` (retained; null gives an empty sprite).
  static Sprite* createWithTexture(Texture* texture);
  /// A sprite of the rectangle `rect` of `texture`, in texture pixels from its top-left corner.
  static Sprite* createWithTexture(Texture* texture, const Rect& rect);

  /// What create() calls for an empty sprite; always true.
  bool init() override;
  /// What createWithTexture() calls; always true.
  bool initWithTexture(Texture* texture, const Rect& rect);

  /// Shows all of `texture`; the content size (and so the hit box) becomes its size, 0 for null.
  void setTexture(Texture* texture);
  /// Shows picture `file` through the texture cache; a missing picture leaves the sprite empty.
  void setTexture(const std::string& file);
  /// The same as setTexture(file): the sprite shows a new picture.
  void setSpriteFrame(const std::string& file) { setTexture(file); }
  /// The picture shown, owned by the sprite (retained); null for an empty sprite.
  Texture* getTexture() const { return texture_.get(); }
  /// Shows the rectangle `rect` of the texture; the content size becomes the rectangle's size.
  void setTextureRect(const Rect& rect);
  /// The rectangle of the texture shown, in texture pixels from its top-left corner.
  const Rect& getTextureRect() const { return rect_; }

  /// Mirrors the picture left to right, or top to bottom, within its box.
  void setFlippedX(bool flipped) { flippedX_ = flipped; }
  void setFlippedY(bool flipped) { flippedY_ = flipped; }
  /// Whether the picture is mirrored (it is not at first).
  bool isFlippedX() const { return flippedX_; }
  bool isFlippedY() const { return flippedY_; }

  /// Sets how the picture combines with what is below.
  void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
  /// How the picture combines with what is below (straight alpha unless set).
  const BlendFunc& getBlendFunc() const { return blend_; }

  /// Draws the picture over the content size, tinted and faded as the node is.
  void draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) override;

 private:
  RefPtr<Texture> texture_;
  Rect rect_;
  bool flippedX_ = false;
  bool flippedY_ = false;
  BlendFunc blend_;
};

/// The four corners of the `size` rectangle at the origin in world space (lower-left,
/// lower-right, upper-left, upper-right), textured with `rect` of a `textureSize` texture; a pure
/// function.
void makeQuad(Vertex (&quad)[4], const AffineTransform& toWorld, Size size, Color4B color,
              const Rect& rect, Size textureSize, bool flipX, bool flipY);

}  // namespace engine
