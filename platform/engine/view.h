#pragma once
// The view the game draws into: its frame size in pixels and the design resolution stretched onto
// it.

#include <string>

#include "platform/engine/geometry.h"
#include "platform/engine/ref.h"

namespace engine {

/// How design space maps onto the frame. The game uses ExactFit: each axis stretched on its own.
enum class ResolutionPolicy { ExactFit };

/// Colour, depth and stencil bits and multisampling asked of the drawing context.
struct ContextAttributes {
  int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, multisamplingCount = 0;
};

class View : public Ref {
 public:
  static View* create(const std::string& name) { return createAutoreleased<View>(name); }
  static View* createWithFrame(const std::string& name, Size frame) {
    View* view = create(name);
    if (view) view->setFrameSize(frame);
    return view;
  }
  bool init(const std::string& name);

  static void setContextAttributes(const ContextAttributes& attributes);
  static ContextAttributes getContextAttributes();

  const std::string& getName() const { return name_; }
  void setFrameSize(Size frame) { frame_ = frame; }
  Size getFrameSize() const { return frame_; }
  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  bool hasDesignResolution() const { return hasDesign_; }
  Size getDesignResolutionSize() const { return hasDesign_ ? design_ : frame_; }
  /// Frame pixels per design unit on each axis.
  float getScaleX() const;
  float getScaleY() const;
  /// A view point (pixels, origin top left) in design units with y up.
  Vec2 toDesign(Vec2 viewPoint) const;
  /// A design point (y up) in view pixels (origin top left).
  Vec2 toView(Vec2 designPoint) const;

 private:
  std::string name_;
  Size frame_{1024, 768};
  Size design_;
  bool hasDesign_ = false;
};

}  // namespace engine
