#pragma once
// A render back end for tests that keeps every vertex it is asked to draw, with its texture.

#include <vector>

#include "platform/engine/render_backend.h"

namespace harness {

struct CapturedTriangles {
  const engine::Texture* texture;
  engine::BlendFunc blend;
  std::vector<engine::Vertex> vertices;
};

class CaptureBackend : public engine::RenderBackend {
 public:
  explicit CaptureBackend(std::vector<CapturedTriangles>* out) : out_(out) {}
  void setDesignSize(engine::Size) override {}
  void clear(engine::Color4B) override { out_->clear(); }
  void drawTriangles(const engine::Texture* texture, engine::BlendFunc blend,
                     const engine::Vertex* vertices, size_t count) override {
    out_->push_back({texture, blend, {vertices, vertices + count}});
  }
  void present() override {}

 private:
  std::vector<CapturedTriangles>* out_;
};

/// Every vertex drawn, in order.
inline std::vector<engine::Vertex> allVertices(const std::vector<CapturedTriangles>& draws) {
  std::vector<engine::Vertex> out;
  for (const auto& d : draws) out.insert(out.end(), d.vertices.begin(), d.vertices.end());
  return out;
}

}  // namespace harness
