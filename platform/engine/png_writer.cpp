/*
 * Wraps the caller's pixels in an SDL surface and has SDL_image encode that to the file.
 */
#include "platform/engine/png_writer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "platform/engine/log.h"

namespace engine {

bool writePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
    log("renderer: no picture to write to %s", path.c_str());
    return false;
  }
  // The surface borrows the vector's bytes rather than copying them, so `rgba` must outlive it;
  // freeing the surface leaves the bytes alone.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(rgba.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
  bool ok = surface && IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) log("renderer: cannot write %s: %s", path.c_str(), SDL_GetError());
  if (surface) SDL_FreeSurface(surface);
  return ok;
}

}  // namespace engine
