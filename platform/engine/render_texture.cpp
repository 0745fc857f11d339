#include "platform/engine/render_texture.h"

#include <cmath>

namespace engine {

RenderTexture* RenderTexture::create(int width, int height) {
  return createAutoreleased<RenderTexture>(width, height);
}

bool RenderTexture::init(int width, int height) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return false;
  auto canvas = std::make_unique<Canvas>(width, height);
  canvas_ = canvas.get();
  renderer_ = std::make_unique<Renderer>(std::move(canvas));
  texture_ = Texture::createWithPixels(width, height, canvas_->straightPixels());
  canvas_->takeChanged();
  if (!texture_) return false;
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
  renderer_->flush();
  refresh();
}

void RenderTexture::drawNode(Node* node) {
  begin();
  visitNode(node);
  end();
}

void RenderTexture::clear(float r, float g, float b, float a) {
  auto byte = [](float v) {
    return static_cast<uint8_t>(std::lround(std::fmax(0.0f, std::fmin(1.0f, v)) * 255));
  };
  clear(Color4B(byte(r), byte(g), byte(b), byte(a)));
}

void RenderTexture::clear(Color4B color) {
  canvas_->clear(color);
  refresh();
}

void RenderTexture::refresh() {
  SDL_Rect changed = canvas_->takeChanged();
  if (changed.w <= 0 || changed.h <= 0) return;
  texture_->editPixels(
      [&](std::vector<uint8_t>& pixels) { canvas_->copyStraight(changed, pixels); });
}

}  // namespace engine
