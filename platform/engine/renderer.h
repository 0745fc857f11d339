#pragma once
// Collects every node's textured triangles for a frame, orders them by global z and then by tree
// order (stable), and hands them to a back end in batches.

#include <memory>
#include <vector>

#include "platform/engine/render_backend.h"

namespace engine {

class Node;

class Renderer {
 public:
  /// A renderer drawing into `backend`; a null back end gives the null renderer, which walks the
  /// tree and draws nothing.
  explicit Renderer(std::unique_ptr<RenderBackend> backend);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  RenderBackend* getBackend() const { return backend_.get(); }

  /// Queues triangles (`count` a multiple of 3) at `globalZ`. The texture must live until the
  /// next flush.
  void addTriangles(const Texture* texture, BlendFunc blend, const Vertex* vertices, size_t count,
                    float globalZ);
  /// Queues a quad given as lower-left, lower-right, upper-left, upper-right.
  void addQuad(const Texture* texture, BlendFunc blend, const Vertex (&quad)[4], float globalZ);

  /// Draws one frame of `root` in a design space of `design`: clears to `background`, walks the
  /// tree, flushes and presents.
  void render(Node* root, Size design, Color4B background = {0, 0, 0, 255});
  /// Sends the queued triangles to the back end (sorted by global z, stable) and empties the queue.
  void flush();
  /// Queued commands (one per add call) since the last flush.
  size_t pendingCommands() const { return commands_.size(); }
  /// Commands flushed in the last frame, and back-end calls they took after batching.
  size_t lastFrameCommands() const { return lastCommands_; }
  size_t lastFrameBatches() const { return lastBatches_; }

  /// The vertex colour of a node tinted `color` at displayed opacity `opacity` (0..1).
  static Color4B vertexColor(Color3B color, float opacity);

 private:
  struct Command {
    float globalZ;
    const Texture* texture;
    BlendFunc blend;
    size_t first;
    size_t count;
  };
  std::unique_ptr<RenderBackend> backend_;
  std::vector<Vertex> vertices_;
  std::vector<Command> commands_;
  std::vector<Vertex> sorted_;
  bool needsSort_ = false;
  size_t lastCommands_ = 0;
  size_t lastBatches_ = 0;
};

}  // namespace engine
