/*
 * Decides whether OpenGL draws on the processor by searching a renderer name for known words, and
 * fetches that name from the context current on the calling thread.
 */
#include "platform/engine/software_rasteriser.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>

namespace engine {
namespace {
constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER
}  // namespace

bool isSoftwareRasteriser(std::string_view rendererName) {
  std::string name(rendererName);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* word : {"llvmpipe", "softpipe", "swrast", "swiftshader", "software"}) {
    if (name.find(word) != std::string::npos) return true;
  }
  return false;
}

std::string currentGlRenderer() {
  if (!SDL_GL_GetCurrentContext()) return "";
  using GetString = const unsigned char* (*)(unsigned);
  // Looked up through SDL at run time, so nothing here links to an OpenGL library; a failed lookup
  // gives an empty name.
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace engine
