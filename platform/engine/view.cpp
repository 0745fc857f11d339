/*
 * Keeps the frame and design sizes and converts points between them, scaling each axis on its own
 * and flipping y. Until a design size is set, the frame size stands in for it and both scales are
 * 1.
 */
#include "platform/engine/view.h"

namespace engine {
namespace {
ContextAttributes& contextAttributes() {
  static ContextAttributes attributes;
  return attributes;
}
}  // namespace

bool View::init(const std::string& name) {
  name_ = name;
  return true;
}

void View::setContextAttributes(const ContextAttributes& attributes) {
  contextAttributes() = attributes;
}
ContextAttributes View::getContextAttributes() {
  return contextAttributes();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
  // A size that is not positive is ignored and the earlier one stays.
  if (width <= 0 || height <= 0) return;
  design_ = Size(width, height);
  hasDesign_ = true;
}

float View::getScaleX() const {
  Size design = getDesignResolutionSize();
  return design.width > 0 ? frame_.width / design.width : 1;
}

float View::getScaleY() const {
  Size design = getDesignResolutionSize();
  return design.height > 0 ? frame_.height / design.height : 1;
}

// With a 1024x768 frame and a 512x384 design, view point (100, 68) becomes (50, 350); toView turns
// it back.
Vec2 View::toDesign(Vec2 p) const {
  return {p.x / getScaleX(), (frame_.height - p.y) / getScaleY()};
}

Vec2 View::toView(Vec2 p) const {
  return {p.x * getScaleX(), frame_.height - p.y * getScaleY()};
}

}  // namespace engine
