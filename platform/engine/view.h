#pragma once
// The view the game draws into: its frame size in pixels and the design resolution stretched onto
// it. The director holds the one in use; all on the frame thread.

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
  /// A view called `name` with no frame yet, autoreleased; null only when out of memory.
  static View* create(const std::string& name) { return createAutoreleased<View>(name); }
  /// A view called `name` with a frame of `frame` pixels, autoreleased; null only when out of
  /// memory.
  static View* createWithFrame(const std::string& name, Size frame) {
    View* view = create(name);
    if (view) view->setFrameSize(frame);
    return view;
  }
  /// What create() calls; always true.
  bool init(const std::string& name);

  /// Sets what every view asks of its drawing context, before any is made.
  static void setContextAttributes(const ContextAttributes& attributes);
  /// What views ask of their drawing context (8 bits a colour, 24 depth, 8 stencil unless set).
  static ContextAttributes getContextAttributes();

  /// The name it was made with.
  const std::string& getName() const { return name_; }
  /// Sets the frame size in pixels.
  void setFrameSize(Size frame) { frame_ = frame; }
  /// The frame size in pixels.
  Size getFrameSize() const { return frame_; }
  /// Sets the design size that is stretched onto the frame; a width or height of 0 or less is
  /// ignored.
  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  /// Whether a design size was set.
  bool hasDesignResolution() const { return hasDesign_; }
  /// The design size, or the frame size while none is set.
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
