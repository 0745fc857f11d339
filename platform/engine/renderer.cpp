#include "platform/engine/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/node.h"
#include "platform/engine/texture.h"

namespace engine {

Renderer::Renderer(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {}

Renderer::~Renderer() = default;

void Renderer::addTriangles(const Texture* texture, BlendFunc blend, const Vertex* vertices,
                            size_t count, float globalZ) {
  if (count < 3) return;
  if (!commands_.empty() && commands_.back().globalZ != globalZ) needsSort_ = true;
  commands_.push_back({globalZ, texture, blend, vertices_.size(), count});
  vertices_.insert(vertices_.end(), vertices, vertices + count);
}

void Renderer::addQuad(const Texture* texture, BlendFunc blend, const Vertex (&quad)[4],
                       float globalZ) {
  const Vertex triangles[6] = {quad[0], quad[1], quad[2], quad[2], quad[1], quad[3]};
  addTriangles(texture, blend, triangles, 6, globalZ);
}

void Renderer::render(Node* root, Size design, Color4B background) {
  if (root) root->visit(this, AffineTransform::identity(), 1);
  if (skipsUnchanged_ && sameAsDrawn(design, background)) {
    commands_.clear();
    vertices_.clear();
    needsSort_ = false;
    lastDrawn_ = false;
    return;
  }
  if (backend_) {
    backend_->setDesignSize(design);
    backend_->clear(background);
  }
  flush();
  if (backend_) backend_->present();
  lastDrawn_ = true;
}

void Renderer::setSkipsUnchangedFrames(bool skips) {
  skipsUnchanged_ = skips;
  drawnValid_ = false;
}

Renderer::Drawn Renderer::drawnOf(const Command& c) {
  return {c.globalZ,
          c.texture ? c.texture->serial() : 0,
          c.texture ? c.texture->version() : 0,
          c.blend,
          c.first,
          c.count};
}

bool Renderer::sameAsDrawn(Size design, Color4B background) {
  static_assert(sizeof(Vertex) == 2 * sizeof(Vec2) + sizeof(Color4B), "vertices compare bytewise");
  bool same =
      drawnValid_ && design == drawnDesign_ && background == drawnBackground_ &&
      commands_.size() == drawn_.size() && vertices_.size() == drawnVertices_.size() &&
      std::memcmp(vertices_.data(), drawnVertices_.data(), vertices_.size() * sizeof(Vertex)) == 0;
  for (size_t i = 0; same && i < commands_.size(); ++i) {
    same = drawn_[i] == drawnOf(commands_[i]);
  }
  if (same) return true;
  drawn_.clear();
  for (const Command& c : commands_) drawn_.push_back(drawnOf(c));
  drawnVertices_ = vertices_;
  drawnDesign_ = design;
  drawnBackground_ = background;
  drawnValid_ = true;
  return false;
}

void Renderer::flush() {
  lastCommands_ = commands_.size();
  lastBatches_ = 0;
  const std::vector<Vertex>* source = &vertices_;
  if (needsSort_) {
    std::stable_sort(commands_.begin(), commands_.end(),
                     [](const Command& a, const Command& b) { return a.globalZ < b.globalZ; });
    sorted_.clear();
    sorted_.reserve(vertices_.size());
    for (Command& command : commands_) {
      size_t first = sorted_.size();
      sorted_.insert(sorted_.end(), vertices_.begin() + static_cast<long>(command.first),
                     vertices_.begin() + static_cast<long>(command.first + command.count));
      command.first = first;
    }
    source = &sorted_;
  }
  if (backend_) {
    // Neighbouring commands with the same texture and blend go to the back end in one call.
    size_t i = 0;
    while (i < commands_.size()) {
      const Command& head = commands_[i];
      size_t count = head.count;
      size_t j = i + 1;
      while (j < commands_.size() && commands_[j].texture == head.texture &&
             commands_[j].blend == head.blend && commands_[j].first == head.first + count) {
        count += commands_[j].count;
        ++j;
      }
      backend_->drawTriangles(head.texture, head.blend, source->data() + head.first, count);
      ++lastBatches_;
      i = j;
    }
  }
  commands_.clear();
  vertices_.clear();
  needsSort_ = false;
}

Color4B Renderer::vertexColor(Color3B color, float opacity) {
  float alpha = std::clamp(opacity, 0.0f, 1.0f) * 255.0f;
  return {color.r, color.g, color.b, static_cast<uint8_t>(std::lround(alpha))};
}

}  // namespace engine
