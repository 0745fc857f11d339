#pragma once
// An in-memory RGBA canvas that composites triangles itself, honouring every blend function
// (the erase among them), for render textures. Design units are canvas pixels, y up.

#include <SDL2/SDL_rect.h>

#include <cstdint>
#include <vector>

#include "platform/engine/render_backend.h"

namespace engine {

class Canvas : public RenderBackend {
 public:
  /// A transparent canvas of `width` x `height` pixels (at least 1 x 1).
  Canvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  void setDesignSize(Size) override {}
  void clear(Color4B color) override;
  /// Rasterises the triangles at pixel centres (shared edges are drawn once), sampling the
  /// texture at the nearest texel.
  void drawTriangles(const Texture* texture, BlendFunc blend, const Vertex* vertices,
                     size_t count) override;
  void present() override {}

  /// The canvas as straight-alpha RGBA bytes, row 0 at the top.
  std::vector<uint8_t> straightPixels() const;
  /// Writes the straight-alpha pixels of the `rect` region (pixels, row 0 at the top) into `out`,
  /// a picture of the canvas's size laid out the same way.
  void copyStraight(const SDL_Rect& rect, std::vector<uint8_t>& out) const;
  /// The region changed since the last call (empty when nothing changed), and forgets it.
  SDL_Rect takeChanged();
  /// The straight-alpha pixel at (x, y), row 0 at the top, as 0xRRGGBBAA.
  uint32_t pixelAt(int x, int y) const;

 private:
  void drawTriangle(const Texture* texture, BlendFunc blend, const Vertex& a, const Vertex& b,
                    const Vertex& c);

  void markChanged(int x0, int y0, int x1, int y1);

  int width_;
  int height_;
  std::vector<float> pixels_;  // premultiplied RGBA, 0..1
  SDL_Rect changed_{0, 0, 0, 0};
};

}  // namespace engine
