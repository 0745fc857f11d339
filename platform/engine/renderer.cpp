/*
 * Node visits append commands, and each command names a run of one shared vertex array by its
 * first index and count. render() walks the tree, then may drop the queue, either to wait for
 * pictures still decoding or because the remembered frame already shows the same. Otherwise it
 * passes the queue to flush(), which sorts it where needed, merges neighbours and empties it.
 * Comparing and remembering both work on the queue in tree order, so they must come before flush()
 * reorders it.
 */
#include "platform/engine/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "platform/engine/node.h"
#include "platform/engine/texture.h"

namespace engine {

Renderer::Renderer(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {}

Renderer::~Renderer() = default;

void Renderer::addTriangles(const Texture* texture, BlendFunc blend, const Vertex* vertices,
                            size_t count, float globalZ) {
  if (count < 3) return;
  // A look at the last command is enough, since the flag stays unset only while all share one z; 0
  // then 1 also sets it, though already in order.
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
  if (holdClock_ && holdForDecoding()) {
    double now = holdClock_();
    if (!heldSince_) heldSince_ = now;
    // With a hold begun at 10.00, a frame at 10.05 is dropped and one at 10.07 is drawn, whatever
    // is still decoding.
    if (now - *heldSince_ < kLongestHold) {
      dropQueued();
      return;
    }
  }
  heldSince_.reset();
  std::vector<Rect> areas;
  Change change = skipsUnchanged_ ? changeSinceDrawn(design, background, areas) : Change::kAll;
  if (change == Change::kNone) {
    dropQueued();
    return;
  }
  // Has to follow the comparison, which reads the previous frame from the members overwritten
  // here.
  if (skipsUnchanged_) rememberDrawn(design, background);
  if (backend_) {
    backend_->setDesignSize(design);
    if (change == Change::kAreas) backend_->setRedrawAreas(areas);
    backend_->clear(background);
  }
  flush();
  if (backend_) backend_->present();
  lastDrawn_ = true;
}

bool Renderer::holdForDecoding() {
  bool decoding = false;
  const Texture* last = nullptr;
  for (const Command& c : commands_) {
    // The loop does not stop at the first texture found, since the others must be hurried too;
    // `last` spares handling the same one twice running.
    if (!c.texture || c.texture == last || !c.texture->isDecoding()) continue;
    last = c.texture;
    // The pictures this frame waits for go before the others still queued.
    if (!heldSince_) c.texture->hurryDecoding();
    decoding = true;
  }
  return decoding;
}

// The remembered frame stays as it is, because the picture on show is still that one.
void Renderer::dropQueued() {
  commands_.clear();
  vertices_.clear();
  needsSort_ = false;
  lastDrawn_ = false;
}

void Renderer::setSkipsUnchangedFrames(bool skips) {
  skipsUnchanged_ = skips;
  // While skipping is off nothing is remembered, so a frame kept from before could differ from the
  // one on show.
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

Renderer::Change Renderer::changeSinceDrawn(Size design, Color4B background,
                                            std::vector<Rect>& areas) const {
  static_assert(sizeof(Vertex) == 2 * sizeof(Vec2) + sizeof(Color4B), "vertices compare bytewise");
  if (!drawnValid_ || design != drawnDesign_ || background != drawnBackground_) {
    return Change::kAll;
  }
  float changedArea = 0;
  // The bounds of a drawing that changed, or of two: where it was and where it is now.
  auto changed = [&](std::initializer_list<std::pair<const Vertex*, size_t>> drawings) {
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const auto& [v, count] : drawings) {
      for (size_t k = 0; k < count; ++k) {
        minX = std::min(minX, v[k].position.x);
        maxX = std::max(maxX, v[k].position.x);
        minY = std::min(minY, v[k].position.y);
        maxY = std::max(maxY, v[k].position.y);
      }
    }
    if (minX > maxX) return;
    areas.emplace_back(minX, minY, maxX - minX, maxY - minY);
    changedArea += (maxX - minX) * (maxY - minY);
  };
  // Positions and counts are not compared here: a sprite that moved still pairs with itself and
  // has its vertices compared afterwards.
  auto sameKind = [](const Drawn& a, const Drawn& b) {
    return a.globalZ == b.globalZ && a.texture == b.texture && a.version == b.version &&
           a.blend == b.blend;
  };
  // Commands of one kind at the start and at the end are paired up; those between them (a
  // drawing that came or went, an emitter's first or last particle) changed whole.
  size_t n = commands_.size(), m = drawn_.size(), head = 0, tail = 0;
  while (head < n && head < m && sameKind(drawnOf(commands_[head]), drawn_[head])) ++head;
  // Stopping at head keeps a command from being paired twice. From A B C to A X B C, head is 1 and
  // tail 2, so just X is unpaired.
  while (tail < n - head && tail < m - head &&
         sameKind(drawnOf(commands_[n - 1 - tail]), drawn_[m - 1 - tail])) {
    ++tail;
  }
  for (size_t i = 0; i < n; ++i) {
    Drawn now = drawnOf(commands_[i]);
    const Vertex* nowVertices = vertices_.data() + now.first;
    bool paired = i < head || i >= n - tail;
    if (!paired) {
      changed({{nowVertices, now.count}});
      continue;
    }
    // Tail commands shift by the difference in length: with n 4 and m 3, command 2 meets old
    // command 1.
    const Drawn& was = drawn_[i < head ? i : i - n + m];
    const Vertex* wasVertices = drawnVertices_.data() + was.first;
    if (now.count != was.count ||
        std::memcmp(nowVertices, wasVertices, now.count * sizeof(Vertex)) != 0) {
      changed({{nowVertices, now.count}, {wasVertices, was.count}});
    }
  }
  for (size_t i = head; i < m - tail; ++i) {
    changed({{drawnVertices_.data() + drawn_[i].first, drawn_[i].count}});
  }
  if (areas.empty()) return Change::kNone;
  // Past half the frame, drawing only part of it saves little.
  return changedArea > design.width * design.height / 2 ? Change::kAll : Change::kAreas;
}

void Renderer::rememberDrawn(Size design, Color4B background) {
  drawn_.clear();
  for (const Command& c : commands_) drawn_.push_back(drawnOf(c));
  drawnVertices_ = vertices_;
  drawnDesign_ = design;
  drawnBackground_ = background;
  drawnValid_ = true;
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
      // Copying the runs in sorted order makes neighbours contiguous, which the merging below
      // relies on: runs of 6 at z 1 and 3 at z 0 end with firsts 3 and 0.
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
      // Runs 0..5 and 6..11 merge into one call of 12; z needs no check, as the order is already
      // settled.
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
  // Half opacity gives 127.5, rounded to 128; the colour itself is not multiplied by alpha.
  return {color.r, color.g, color.b, static_cast<uint8_t>(std::lround(alpha))};
}

}  // namespace engine
