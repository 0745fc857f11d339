#pragma once
// Collects every node's textured triangles for a frame, orders them by global z and then by tree
// order (stable), and hands them to a back end in batches.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/render_backend.h"

namespace engine {

class Node;

/// All on the frame thread.
class Renderer {
 public:
  /// A renderer drawing into `backend`; a null back end gives the null renderer, which walks the
  /// tree and draws nothing.
  explicit Renderer(std::unique_ptr<RenderBackend> backend);
  /// Destroys the back end with it.
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// The back end, owned by the renderer; null for the null renderer.
  RenderBackend* getBackend() const { return backend_.get(); }

  /// Queues triangles (`count` a multiple of 3; fewer than 3 queue nothing) at `globalZ`; the
  /// vertices are copied. The texture must live until the next flush.
  void addTriangles(const Texture* texture, BlendFunc blend, const Vertex* vertices, size_t count,
                    float globalZ);
  /// Queues a quad given as lower-left, lower-right, upper-left, upper-right.
  void addQuad(const Texture* texture, BlendFunc blend, const Vertex (&quad)[4], float globalZ);

  /// Draws one frame of `root` in a design space of `design`: walks the tree, clears to
  /// `background`, flushes and presents. Leaving out unchanged frames, a frame that would draw
  /// just what the last one drew is not drawn (the walk's triangles are dropped and the back end
  /// is not called), and one that changed only in part is drawn there only where the back end
  /// keeps its picture (see RenderBackend::setRedrawAreas).
  void render(Node* root, Size design, Color4B background = {0, 0, 0, 255});
  /// Whether render() leaves out a frame whose triangles, textures (and their pixels), blends,
  /// design size and background are all those of the last frame drawn, and redraws only the areas
  /// of those that changed: for a window, whose picture stays up. Off by default.
  void setSkipsUnchangedFrames(bool skips);
  /// The longest a window keeps its last frame up, in seconds of its clock, for pictures still
  /// decoding: four frames at sixty a second.
  static constexpr double kLongestHold = 4.0 / 60;
  /// Makes render() hold back a frame that would draw a picture still decoding aside (the last
  /// frame drawn stays up, and the frame thread does not wait for the decoding), until kLongestHold
  /// seconds of `clock` (seconds since a fixed moment, never going back) have passed since the
  /// first frame held: for a window, whose picture stays up. Without a clock (the default) every
  /// frame asked for is drawn as it is.
  void setHoldsFramesForDecoding(std::function<double()> clock) { holdClock_ = std::move(clock); }
  /// The next render() draws the whole frame even when nothing changed (the window was exposed
  /// or resized, or a screenshot is due).
  void invalidate() { drawnValid_ = false; }
  /// Whether the last render() drew its frame, whole or in part (false when it left an unchanged
  /// one out, or held one back).
  bool lastFrameDrawn() const { return lastDrawn_; }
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
  // What a command drew, as the next frame compares it: the texture by serial and version, so
  // that a texture gone since, or one whose pixels changed, never passes for the same; its
  // vertices at `first` in the frame's vertices.
  struct Drawn {
    float globalZ;
    uint64_t texture;
    unsigned version;
    BlendFunc blend;
    size_t first;
    size_t count;
  };
  static Drawn drawnOf(const Command& command);
  enum class Change { kNone, kAreas, kAll };
  // What the queued frame changes from the last one drawn: nothing, only inside `areas` (design
  // units), or too much to say.
  Change changeSinceDrawn(Size design, Color4B background, std::vector<Rect>& areas) const;
  void rememberDrawn(Size design, Color4B background);
  /// Whether a queued command draws a texture still decoding; the first frame held for them
  /// moves their decoding ahead of the other work waiting for a worker.
  bool holdForDecoding();
  /// Drops the queued frame undrawn.
  void dropQueued();

  std::unique_ptr<RenderBackend> backend_;
  std::vector<Vertex> vertices_;
  std::vector<Command> commands_;
  std::vector<Vertex> sorted_;
  bool needsSort_ = false;
  size_t lastCommands_ = 0;
  size_t lastBatches_ = 0;
  bool skipsUnchanged_ = false;
  std::function<double()> holdClock_;
  std::optional<double> heldSince_;  // when the frames held in a row began
  bool lastDrawn_ = false;
  bool drawnValid_ = false;  // whether the drawn* members hold the last frame drawn
  std::vector<Drawn> drawn_;
  std::vector<Vertex> drawnVertices_;
  Size drawnDesign_;
  Color4B drawnBackground_;
};

}  // namespace engine
