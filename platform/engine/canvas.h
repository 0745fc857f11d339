#pragma once
// An in-memory RGBA canvas that composites triangles itself, honouring every blend function
// (the erase among them), for render textures. Design units are canvas pixels, y up.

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
  /// The straight-alpha pixel at (x, y), row 0 at the top, as 0xRRGGBBAA.
  uint32_t pixelAt(int x, int y) const;

 private:
  void drawTriangle(const Texture* texture, BlendFunc blend, const Vertex& a, const Vertex& b,
                    const Vertex& c);

  int width_;
  int height_;
  std::vector<float> pixels_;  // premultiplied RGBA, 0..1
};

}  // namespace engine
