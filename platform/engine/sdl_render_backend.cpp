/*
 * Draws triangles through an SDL renderer that belongs either to a window or to an offscreen
 * surface; the two factories return null when no fitting renderer can be had. Each draw scales
 * design positions to viewport pixels and picks an SDL blend mode. Textures are drawn from SDL
 * copies cached by serial: made at first use, uploaded again when the version differs, and
 * destroyed when the texture's own destruction is announced. present() saves a requested
 * screenshot before it shows the frame.
 */
#include "platform/engine/sdl_render_backend.h"

#include <string_view>

#include "platform/engine/log.h"
#include "platform/engine/png_writer.h"
#include "platform/engine/software_rasteriser.h"
#include "platform/engine/texture.h"

namespace engine {
namespace {
SDL_BlendFactor sdlFactor(BlendFactor factor) {
  switch (factor) {
    case BlendFactor::ZERO:
      return SDL_BLENDFACTOR_ZERO;
    case BlendFactor::ONE:
      return SDL_BLENDFACTOR_ONE;
    case BlendFactor::SRC_COLOR:
      return SDL_BLENDFACTOR_SRC_COLOR;
    case BlendFactor::ONE_MINUS_SRC_COLOR:
      return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
    case BlendFactor::SRC_ALPHA:
      return SDL_BLENDFACTOR_SRC_ALPHA;
    case BlendFactor::ONE_MINUS_SRC_ALPHA:
      return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DST_COLOR:
      return SDL_BLENDFACTOR_DST_COLOR;
    case BlendFactor::ONE_MINUS_DST_COLOR:
      return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
    case BlendFactor::DST_ALPHA:
      return SDL_BLENDFACTOR_DST_ALPHA;
    case BlendFactor::ONE_MINUS_DST_ALPHA:
      return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
  }
  return SDL_BLENDFACTOR_ONE;
}
}  // namespace

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::createForWindow(SDL_Window* window,
                                                                    std::string& driver) {
  // After a null return, an empty `driver` means no accelerated renderer was made, and a filled
  // one names the software rasteriser that was turned down.
  driver.clear();
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  SDL_RendererInfo info;
  // A render-driver hint can still hand out SDL's software renderer, which the pixman back end
  // outdraws.
  if (renderer &&
      (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) ||
       !(info.flags & SDL_RENDERER_ACCELERATED))) {
    SDL_DestroyRenderer(renderer);
    renderer = nullptr;
  }
  if (!renderer) return nullptr;
  // OpenGL calls itself accelerated even on a rasteriser that draws on the processor.
  bool opengl = std::string_view(info.name).starts_with("opengl");
  // SDL's own name gives just the interface, such as "opengl" or "opengles2", so what draws behind
  // it has to be asked of OpenGL.
  driver = opengl ? currentGlRenderer() : info.name;
  if (opengl && isSoftwareRasteriser(driver)) {
    SDL_DestroyRenderer(renderer);
    return nullptr;
  }
  return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(renderer, nullptr, true));
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::createOffscreen(int width, int height) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    log("renderer: cannot make a %dx%d surface: %s", width, height, SDL_GetError());
    return nullptr;
  }
  // The renderer draws straight into the surface's pixels, so the surface has to outlive it; on
  // failure here nothing else would free it.
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    log("renderer: no software renderer: %s", SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(renderer, surface, false));
}

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface, bool window)
    : renderer_(renderer), surface_(surface), window_(window) {
  watch_ = Texture::watchDestroyed([this](uint64_t serial) {
    auto found = copies_.find(serial);
    // Notices can name textures never drawn here, which have no copy to destroy.
    if (found == copies_.end()) return;
    SDL_DestroyTexture(found->second.texture);
    copies_.erase(found);
  });
}

SdlRenderBackend::~SdlRenderBackend() {
  // Order matters: unwatching first stops callbacks into a dying object, the copies go before the
  // renderer that made them, and the surface goes last because the renderer draws into it.
  Texture::unwatchDestroyed(watch_);
  for (const auto& [serial, copy] : copies_) SDL_DestroyTexture(copy.texture);
  SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

int SdlRenderBackend::outputWidth() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int SdlRenderBackend::outputHeight() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

void SdlRenderBackend::clear(Color4B color) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  // SDL ignores the viewport here, so bars beside a letterboxed frame take the colour as well.
  SDL_RenderClear(renderer_);
}

SDL_BlendMode SdlRenderBackend::blendMode(BlendFunc blend) {
  using F = BlendFactor;
  // ONE counts as SRC_ALPHA because the copies hold straight pixels, which SDL's blend and add
  // modes multiply by alpha themselves.
  bool normalSource = blend.src == F::SRC_ALPHA || blend.src == F::ONE;
  if (normalSource && blend.dst == F::ONE_MINUS_SRC_ALPHA) return SDL_BLENDMODE_BLEND;
  if (normalSource && blend.dst == F::ONE) return SDL_BLENDMODE_ADD;
  if (blend == BlendFunc::disable()) return SDL_BLENDMODE_NONE;
  // Both pairs come to source times destination: with 0.5 over 0.4, either way gives 0.2.
  if ((blend.src == F::DST_COLOR && blend.dst == F::ZERO) ||
      (blend.src == F::ZERO && blend.dst == F::SRC_COLOR)) {
    return SDL_BLENDMODE_MOD;
  }
  // Other factors only where the renderer can compose them (not the software renderer; render
  // textures composite every blend themselves).
  if (window_) {
    return SDL_ComposeCustomBlendMode(sdlFactor(blend.src), sdlFactor(blend.dst),
                                      SDL_BLENDOPERATION_ADD, sdlFactor(blend.src),
                                      sdlFactor(blend.dst), SDL_BLENDOPERATION_ADD);
  }
  return SDL_BLENDMODE_BLEND;
}

void SdlRenderBackend::drawTriangles(const Texture* texture, BlendFunc blend,
                                     const Vertex* vertices, size_t count) {
  // Design space fills the viewport: the whole target, or the frame a window letterboxes.
  SDL_Rect viewport{};
  SDL_RenderGetViewport(renderer_, &viewport);
  int width = viewport.w, height = viewport.h;
  // With a 480 x 320 design in a 960 x 640 viewport both scales are 2, and (10, 20) lands on (20,
  // 600), since SDL counts y downwards. A design side of 0 scales by 1 instead of dividing by
  // zero.
  float sx = design_.width > 0 ? width / design_.width : 1;
  float sy = design_.height > 0 ? height / design_.height : 1;
  scratch_.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const Vertex& v = vertices[i];
    scratch_[i] = {{v.position.x * sx, height - v.position.y * sy},
                   {v.color.r, v.color.g, v.color.b, v.color.a},
                   {v.uv.x, v.uv.y}};
  }
  SDL_BlendMode mode = blendMode(blend);
  SDL_Texture* sdlTexture = texture ? copyOf(*texture) : nullptr;
  // Going on with a null texture would paint the triangles in plain colour.
  if (texture && !sdlTexture) return;
  if (sdlTexture) {
    // The mode is kept on the shared copy, so each draw sets it anew; a mode the renderer refuses
    // becomes ordinary blending.
    if (SDL_SetTextureBlendMode(sdlTexture, mode) != 0) {
      SDL_SetTextureBlendMode(sdlTexture, SDL_BLENDMODE_BLEND);
    }
  } else if (SDL_SetRenderDrawBlendMode(renderer_, mode) != 0) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  SDL_RenderGeometry(renderer_, sdlTexture, scratch_.data(), static_cast<int>(count), nullptr, 0);
}

SDL_Texture* SdlRenderBackend::copyOf(const Texture& texture) {
  auto upload = [&texture](SDL_Texture* copy) {
    std::vector<uint32_t> argb = texture.straightPixels();
    SDL_UpdateTexture(copy, nullptr, argb.data(), texture.getPixelsWide() * 4);
  };
  auto found = copies_.find(texture.serial());
  if (found == copies_.end()) {
    SDL_Texture* copy =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                          texture.getPixelsWide(), texture.getPixelsHigh());
    if (!copy) return nullptr;
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    upload(copy);
    copies_.emplace(texture.serial(), Copy{copy, texture.version()});
    return copy;
  }
  if (found->second.version != texture.version()) {
    upload(found->second.texture);
    found->second.version = texture.version();
  }
  return found->second.texture;
}

void SdlRenderBackend::present() {
  // The frame has to be read before SDL_RenderPresent, after which the back buffer's contents are
  // undefined. Clearing the path even after a failed save gives one attempt per request.
  if (!screenshot_.empty()) {
    savePNG(screenshot_);
    screenshot_.clear();
  }
  if (window_) {
    SDL_RenderPresent(renderer_);
  } else {
    // SDL may hold draws back in a batch; flushing puts them into the surface.
    SDL_RenderFlush(renderer_);
  }
}

bool SdlRenderBackend::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
  SDL_Rect viewport{};
  SDL_RenderGetViewport(renderer_, &viewport);
  width = viewport.w;
  height = viewport.h;
  rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  if (surface_) {
    SDL_RenderFlush(renderer_);
    SDL_LockSurface(surface_);
    // Skips to the viewport's first pixel: x 10, y 2 and a pitch of 400 bytes give an offset of
    // 840.
    const uint8_t* origin = static_cast<const uint8_t*>(surface_->pixels) +
                            static_cast<size_t>(viewport.y) * surface_->pitch +
                            static_cast<size_t>(viewport.x) * 4;
    // RGBA32 means the bytes r, g, b, a in memory on either byte order, while the surface's
    // ARGB8888 is a packed 32-bit value.
    SDL_ConvertPixels(width, height, surface_->format->format, origin, surface_->pitch,
                      SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4);
    SDL_UnlockSurface(surface_);
    return true;
  }
  return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) ==
         0;
}

bool SdlRenderBackend::savePNG(const std::string& path) const {
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
  if (!readPixels(rgba, width, height)) {
    log("renderer: cannot read the frame: %s", SDL_GetError());
    return false;
  }
  return writePng(path, rgba, width, height);
}

}  // namespace engine
