#pragma once
// The software back end: composites each quad with pixman (its affine transform, its colour as a
// mask, its blend as a compositing operator) on premultiplied pixels, into an offscreen picture, a
// texture (render textures) or a window's surface.

#include <SDL2/SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/picture_cache.h"
#include "platform/engine/ref.h"
#include "platform/engine/render_backend.h"
#include "platform/engine/texture.h"

namespace engine {

/// The RenderBackend calls keep the contract written in render_backend.h. The caller owns each back
/// end made here; all on the frame thread.
class PixmanBackend : public RenderBackend {
 public:
  /// Draws into an offscreen picture of `width` x `height` pixels, transparent until cleared;
  /// design units are its pixels until setDesignSize says otherwise. Null for a bad size.
  static std::unique_ptr<PixmanBackend> createOffscreen(int width, int height);
  /// Draws into the pixels of `texture` (kept alive meanwhile); design units are its pixels until
  /// setDesignSize says otherwise. Null for a null texture.
  static std::unique_ptr<PixmanBackend> createForTexture(Texture* texture);
  /// Draws into a picture of `window`'s size that present() copies onto the window's surface
  /// (for windows without OpenGL); null when there is no window, it has no surface or its
  /// picture cannot be made.
  static std::unique_ptr<PixmanBackend> createForWindow(SDL_Window* window);
  /// For a window: the picture fills `box` (window pixels) and the rest of the window is black,
  /// as a host letterboxes its frame; an empty box fills the whole window.
  void setWindowBox(const SDL_Rect& box) { windowBox_ = box; }
  /// Lets go of the target (a render texture's pixels stay with their texture).
  ~PixmanBackend() override;
  PixmanBackend(const PixmanBackend&) = delete;
  PixmanBackend& operator=(const PixmanBackend&) = delete;

  void setDesignSize(Size design) override { design_ = design; }
  /// On a picture or a window: the next frame clears, draws and (for a window) shows only the
  /// pixels of `areas`, with a margin for filtered edges; the rest stays as the last frame left it.
  void setRedrawAreas(const std::vector<Rect>& areas) override;
  /// Fills the target with `color` (and, for a window, follows its size first). A picture's or a
  /// window's fill waits for what is drawn next, which may cover every pixel.
  void clear(Color4B color) override;
  /// Quads (two triangles sharing an edge, as the renderer makes them) are composited through
  /// their affine transform, filtered when upright, from the nearest texel when turned; other
  /// triangles through an antialiased triangle mask. Blends without a matching operator are drawn
  /// as alpha blending. On a picture or a window, a large quad drawn the same way in frame after
  /// frame is kept brought to the screen (see PictureCache), so that it costs a plain copy.
  void drawTriangles(const Texture* texture, BlendFunc blend, const Vertex* vertices,
                     size_t count) override;
  /// Writes a requested screenshot or shows a window's frame; ends the frame.
  void present() override;
  /// Writes the frame that present() next finishes to `path` as PNG.
  void requestScreenshot(const std::string& path) override { screenshot_ = path; }

  /// The target's size in pixels.
  int width() const { return width_; }
  int height() const { return height_; }
  /// The target's pixels as straight-alpha RGBA bytes, row 0 at the top.
  std::vector<uint8_t> readPixels() const;
  /// The target's straight-alpha pixel at (x, y), row 0 at the top, as 0xRRGGBBAA; transparent
  /// black outside the target.
  uint32_t pixelAt(int x, int y) const;
  /// Writes the target as a PNG file; false (and logged) on failure.
  bool savePNG(const std::string& path) const;
  /// How many pixels of pictures are kept brought to the screen now.
  size_t keptPixels() const { return kept_ ? kept_->pixelsKept() : 0; }

 private:
  struct Box {
    int x0, y0, x1, y1;  // pixels, x1 and y1 excluded
    bool empty() const { return x1 <= x0 || y1 <= y0; }
  };
  struct Source;
  // How a quad's texels reach the screen; kFlippedTexels names a region's texels turned round
  // left to right, which mirrored quads are drawn from once kept.
  enum class Sampling { kFiltered, kMirrored, kTurned, kFlippedTexels };
  PixmanBackend() = default;
  bool makeTarget(int width, int height);
  /// Fills the target with the colour of a clear not done yet.
  void fillClear() const;
  Vec2 toPixels(Vec2 design) const;
  void drawQuad(const Texture* texture, int op, const Vertex* v);
  struct QuadPlan;
  void drawTexturedQuad(const Texture& texture, int op, const Vertex* q, const Vec2 (&p)[4],
                        bool axisAligned, const Box& box);
  /// Makes `plan` for drawing quad `q` (pixel corners `p`) into `box`; false when none of it
  /// shows.
  static bool planQuad(const Texture& texture, const Vertex* q, const Vec2 (&p)[4],
                       bool axisAligned, const Box& box, QuadPlan& plan);
  /// The quad's pixels, turned round when mirrored, into `into` (the box's size).
  static void bringQuad(const QuadPlan& plan, pixman_image* into);
  /// Draws the quad through a kept picture; false while it is not kept.
  bool drawKeptQuad(const Texture& texture, int op, const QuadPlan& plan, const Box& box);
  /// The picture kept for `key`, made from `plan` tinted `tint` when the cache makes one now;
  /// null when none is kept.
  const PictureCache::Picture* keptPicture(const PictureCache::Key& key, const QuadPlan& plan,
                                           Color4B tint);
  void drawMirroredQuad(const Texture& texture, int op, const QuadPlan& plan, const Box& box,
                        bool keepable);
  /// Draws a kept picture with `applied`, the part of the quad's colour it does not hold.
  void drawKept(int op, const PictureCache::Picture& picture, Color4B applied, const Box& box);
  /// The key of `region` (x0, y0, x1, y1) of `texture` brought `sampling` into width x height
  /// pixels (no transform, no tint).
  static PictureCache::Key keyFor(const Texture& texture, const std::array<int, 4>& region,
                                  Sampling sampling, int width, int height);
  /// The texels of `region` (x0, y0, x1, y1) of `texture`, seen through `texels`, turned round
  /// left to right and kept; null while not worth keeping.
  pixman_image* flippedTexels(const Texture& texture, const std::array<int, 4>& region,
                              pixman_image* texels);
  void drawTurned(int op, Source& source, Color4B color, const Box& box, const Vec2 (&p)[4]);
  void drawTriangleRun(const Texture* texture, int op, const Vertex* v, size_t count);
  void composite(int op, Source& source, Color4B color, const Box& drawn, pixman_image* coverage,
                 int sourceX = 0, int sourceY = 0);
  // Composites the part of `drawn` inside `area`.
  void compositeIn(const Box& area, int op, Source& source, Color4B color, const Box& drawn,
                   pixman_image* coverage, int sourceX, int sourceY);
  pixman_image* scratch(std::vector<uint32_t>& store, int format, const Box& box);

  pixman_image* target_ = nullptr;
  RefPtr<Texture> texture_;       // the target's owner for a render texture
  SDL_Window* window_ = nullptr;  // the window shown at present()
  SDL_Rect windowBox_{};          // where in the window the picture shows
  int width_ = 0;
  int height_ = 0;
  Size design_{1, 1};
  std::string screenshot_;
  // The pixels the frame draws: all of the target, or its redraw areas, which never overlap.
  std::vector<Box> areas_;
  bool partial_ = false;
  // A frame's clear waits for its first drawing, which may cover it all.
  mutable bool clearPending_ = false;
  Color4B clearColor_{};
  std::vector<uint32_t> tinted_;        // scratch for tinted sources
  std::vector<uint32_t> mirrored_;      // scratch for pictures drawn mirrored left to right
  std::vector<uint32_t> coverage_;      // scratch for triangle masks (8 bits a pixel)
  std::unique_ptr<PictureCache> kept_;  // none for a texture target, which has no frames
};

/// Forgets which blends without an operator were logged (each is logged once until then); on the
/// frame thread.
void forgetReportedBlends();

}  // namespace engine
