/*
 * Renders nodes into a texture through a private renderer and shows the result with a child
 * sprite. Drawing goes begin, visitNode, end; nodes visited outside that pair are ignored. Both
 * end and clear tell the texture that its pixels changed.
 */
#include "platform/engine/render_texture.h"

#include <cmath>

#include "platform/engine/pixman_backend.h"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height) {
  return createAutoreleased<RenderTexture>(width, height);
}

bool RenderTexture::init(int width, int height) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return false;
  texture_ = Texture::createBlank(width, height);
  auto backend = PixmanBackend::createForTexture(texture_.get());
  if (!backend) return false;
  // Taken before the move empties `backend`; the renderer then owns the object, so this pointer is
  // good only while `renderer_` lives.
  backend_ = backend.get();
  renderer_ = std::make_unique<Renderer>(std::move(backend));
  sprite_ = Sprite::createWithTexture(texture_.get());
  Size size(static_cast<float>(width), static_cast<float>(height));
  setContentSize(size);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  sprite_->setPosition(size.width / 2, size.height / 2);
  addChild(sprite_);
  return true;
}

void RenderTexture::begin() {
  renderer_->flush();
  drawing_ = true;
}

void RenderTexture::visitNode(Node* node) {
  if (drawing_ && node) node->visit(renderer_.get(), AffineTransform::identity(), 1);
}

void RenderTexture::end() {
  if (!drawing_) return;
  drawing_ = false;
  // Queued triangles must reach the pixels before the texture is told of the change.
  renderer_->flush();
  texture_->pixelsChanged();
}

void RenderTexture::drawNode(Node* node) {
  begin();
  visitNode(node);
  end();
}

void RenderTexture::clear(float r, float g, float b, float a) {
  auto byte = [](float v) {
    // 0.5 becomes 127.5 and rounds to 128; NaN ends up as 255, since fmin returns its other
    // argument.
    return static_cast<uint8_t>(std::lround(std::fmax(0.0f, std::fmin(1.0f, v)) * 255));
  };
  clear(Color4B(byte(r), byte(g), byte(b), byte(a)));
}

void RenderTexture::clear(Color4B color) {
  backend_->clear(color);
  texture_->pixelsChanged();
}

}  // namespace engine
