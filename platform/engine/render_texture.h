#pragma once
// A picture that nodes are drawn into by the software back end, shown as a sprite. The erase
// (ZERO, ONE_MINUS_SRC_ALPHA) clears what it covers, as exactly as the other blends composite.
// Used on the frame thread, like every node.

#include <memory>

#include "platform/engine/renderer.h"
#include "platform/engine/sprite.h"

namespace engine {

class RenderTexture : public Node {
 public:
  /// A transparent picture of `width` x `height` design units (one pixel each), autoreleased; null
  /// for a bad size.
  static RenderTexture* create(int width, int height);
  /// What create() calls; false for a bad size.
  bool init(int width, int height);

  /// Starts drawing into the picture: nodes visited into getRenderer() until end() land on it,
  /// placed by their own transform (the picture's lower-left corner is the origin).
  void begin();
  /// The renderer to visit nodes into between begin() and end(), owned by the render texture.
  Renderer* getRenderer() { return renderer_.get(); }
  /// Draws `node` (and its children) into the picture; only between begin() and end().
  void visitNode(Node* node);
  /// Composites what was drawn since begin() and refreshes the picture shown.
  void end();
  /// begin(), visitNode(node), end() in one.
  void drawNode(Node* node);
  /// Fills the picture with a colour (channels 0..1).
  void clear(float r, float g, float b, float a);
  /// The same, from a colour of 0..255 channels.
  void clear(Color4B color);

  /// The sprite showing the picture, a child of this node (never null).
  Sprite* getSprite() const { return sprite_; }

 private:
  RenderBackend* backend_ = nullptr;  // owned by renderer_
  std::unique_ptr<Renderer> renderer_;
  Sprite* sprite_ = nullptr;
  RefPtr<Texture> texture_;
  bool drawing_ = false;
};

}  // namespace engine
