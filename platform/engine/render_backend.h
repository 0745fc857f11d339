#pragma once
// Where the renderer's triangles end up: the SDL renderer (a window with OpenGL, or SDL's software
// renderer as a reference) or the pixman back end (offscreen pictures, render textures, windows
// without OpenGL).

#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/blend_func.h"
#include "platform/engine/color.h"
#include "platform/engine/geometry.h"

namespace engine {

class Texture;

/// One corner of a textured triangle: a position in design units (y up), a colour that multiplies
/// the texture, and texture coordinates (0..1, v down the picture).
struct Vertex {
  Vec2 position;
  Color4B color;
  Vec2 uv;
};

/// A drawing target of the renderer, owned by it; every call comes from the frame thread.
class RenderBackend {
 public:
  /// Lets go of the target; a window itself stays its host's.
  virtual ~RenderBackend() = default;
  /// The design size that the next frame's positions are given in; it is stretched onto the whole
  /// target on each axis.
  virtual void setDesignSize(Size design) = 0;
  /// Says that the coming frame (until present) differs from the last one presented only inside
  /// `areas` (design units of this frame): a back end that keeps its picture may clear, draw and
  /// show only there, and leave the rest as it is. Others draw the frame whole.
  virtual void setRedrawAreas(const std::vector<Rect>& areas) { (void)areas; }
  /// Fills the whole target with `color` (the redraw areas, when they are set).
  virtual void clear(Color4B color) = 0;
  /// Draws `count` vertices (a multiple of 3) as triangles; a null texture draws plain colour.
  virtual void drawTriangles(const Texture* texture, BlendFunc blend, const Vertex* vertices,
                             size_t count) = 0;
  /// Shows the frame (a window) or finishes it.
  virtual void present() = 0;
  /// Writes the next finished frame to `path` as PNG (logged when it cannot); back ends that keep
  /// no picture ignore it.
  virtual void requestScreenshot(const std::string& path) { (void)path; }
};

}  // namespace engine
