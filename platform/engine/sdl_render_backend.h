#pragma once
// The SDL back end: triangles through SDL_RenderGeometry, into a window with OpenGL, or into an
// offscreen surface through SDL's software renderer (the reference the pixman back end is held to).
// Design space fills the renderer's viewport: the whole target, or the frame a window host
// letterboxes with SDL_RenderSetViewport; clear() fills all of it.

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/render_backend.h"

namespace engine {

/// The RenderBackend calls keep the contract written in render_backend.h. The caller owns each back
/// end made here; all on the frame thread.
class SdlRenderBackend : public RenderBackend {
 public:
  /// Draws into `window` through a renderer on a graphics card; null when the window has none
  /// (OpenGL on a software rasteriser is refused). `driver` names the renderer that was found:
  /// OpenGL's GL_RENDERER, or SDL's name for another; empty when none was.
  static std::unique_ptr<SdlRenderBackend> createForWindow(SDL_Window* window, std::string& driver);
  /// Draws into an offscreen surface of `width` x `height` pixels with SDL's software renderer, in
  /// ARGB8888 (the format of every texture copy, the renderer's fast path); null when SDL fails.
  static std::unique_ptr<SdlRenderBackend> createOffscreen(int width, int height);
  /// Destroys every texture's copy on the renderer, then the renderer and any offscreen surface.
  ~SdlRenderBackend() override;

  void setDesignSize(Size design) override { design_ = design; }
  void clear(Color4B color) override;
  /// Blends SDL cannot compose on this target are drawn as alpha blending; a texture SDL cannot
  /// copy to the renderer is left out.
  void drawTriangles(const Texture* texture, BlendFunc blend, const Vertex* vertices,
                     size_t count) override;
  /// Writes a requested screenshot, then shows a window's frame or finishes an offscreen one.
  void present() override;

  /// The SDL renderer, owned by the back end and never null.
  SDL_Renderer* sdlRenderer() const { return renderer_; }
  /// `texture` on this renderer (straight alpha), made when first asked for and refreshed when
  /// its pixels have changed; null when SDL cannot make it.
  SDL_Texture* copyOf(const Texture& texture);
  /// How many textures it holds copies of.
  size_t textureCopies() const { return copies_.size(); }
  /// The target's size in pixels (0 when SDL cannot tell).
  int outputWidth() const;
  int outputHeight() const;
  /// The last drawn frame as RGBA pixels (row 0 at the top), the renderer's viewport of it (the
  /// frame a window letterboxes); false when SDL cannot read it.
  bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;
  /// Writes the last drawn frame as a PNG file; false (and logged) on failure.
  bool savePNG(const std::string& path) const;
  /// Writes the next presented frame to `path` as PNG just before it is shown (a window's frame
  /// cannot be read back once presented).
  void requestScreenshot(const std::string& path) override { screenshot_ = path; }

 private:
  SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface, bool window);
  SDL_BlendMode blendMode(BlendFunc blend);

  struct Copy {
    SDL_Texture* texture;
    unsigned version;  // of the pixels it holds
  };

  SDL_Renderer* renderer_;
  SDL_Surface* surface_;  // the offscreen target, or null for a window
  bool window_;
  Size design_{1, 1};
  std::vector<SDL_Vertex> scratch_;
  std::string screenshot_;
  // The copies of the textures alive that this renderer drew, by serial; each goes with its
  // texture.
  std::unordered_map<uint64_t, Copy> copies_;
  int watch_ = 0;
};

}  // namespace engine
