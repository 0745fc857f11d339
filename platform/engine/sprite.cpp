/*
 * Turns a texture, or a rectangle of one, into a single quad per draw. The factories that take a
 * picture end in initWithTexture, which sets the texture first and then the rectangle.
 * setTextureRect also makes the rectangle's size the content size, so a content size set later
 * stretches the picture, while a later texture or rectangle change resets it. draw passes both
 * sizes and the flips to makeQuad.
 */
#include "platform/engine/sprite.h"

#include <utility>

#include "platform/engine/renderer.h"
#include "platform/engine/texture_cache.h"

namespace engine {

Sprite* Sprite::create(const std::string& file) {
  Texture* texture = TextureCache::instance().addImage(file);
  return texture ? createWithTexture(texture) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
  Rect rect = texture ? Rect(Vec2(), texture->getContentSize()) : Rect();
  return createWithTexture(texture, rect);
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
  auto* sprite = new Sprite();
  if (!sprite->initWithTexture(texture, rect)) {
    delete sprite;
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

bool Sprite::init() {
  return initWithTexture(nullptr, Rect());
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect) {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  texture_ = texture;
  setTextureRect(texture ? rect : Rect());
  return true;
}

void Sprite::setTexture(Texture* texture) {
  texture_ = texture;
  setTextureRect(texture ? Rect(Vec2(), texture->getContentSize()) : Rect());
}

// A name that cannot be loaded gives null here, so the old picture is dropped rather than kept.
void Sprite::setTexture(const std::string& file) {
  setTexture(TextureCache::instance().addImage(file));
}

void Sprite::setTextureRect(const Rect& rect) {
  rect_ = rect;
  setContentSize(rect.size);
}

void makeQuad(Vertex (&quad)[4], const AffineTransform& toWorld, Size size, Color4B color,
              const Rect& rect, Size textureSize, bool flipX, bool flipY) {
  // Pixel edges become fractions of the texture: x from 32 to 96 in a 128 wide texture gives u0
  // 0.25 and u1 0.75. A texture side of 0 takes the whole range 0..1 instead of dividing by zero.
  float u0 = textureSize.width > 0 ? rect.minX() / textureSize.width : 0;
  float u1 = textureSize.width > 0 ? rect.maxX() / textureSize.width : 1;
  float v0 = textureSize.height > 0 ? rect.minY() / textureSize.height : 0;
  float v1 = textureSize.height > 0 ? rect.maxY() / textureSize.height : 1;
  // Flipping swaps texture coordinates only, so the corners, and with them the content size, stay
  // where they are.
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(v0, v1);
  const AffineTransform& t = toWorld;
  float w = size.width, h = size.height;
  // Corners: (0,0), (w,0), (0,h), (w,h); the picture's top row is at the top (v0).
  quad[0] = {{t.tx, t.ty}, color, {u0, v1}};
  quad[1] = {{t.a * w + t.tx, t.b * w + t.ty}, color, {u1, v1}};
  quad[2] = {{t.c * h + t.tx, t.d * h + t.ty}, color, {u0, v0}};
  quad[3] = {{t.a * w + t.c * h + t.tx, t.b * w + t.d * h + t.ty}, color, {u1, v0}};
}

void Sprite::draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) {
  if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
  Vertex quad[4];
  makeQuad(quad, toWorld, getContentSize(), Renderer::vertexColor(getColor(), opacity), rect_,
           texture_->getContentSize(), flippedX_, flippedY_);
  renderer.addQuad(texture_.get(), blend_, quad, getGlobalZOrder());
}

}  // namespace engine
