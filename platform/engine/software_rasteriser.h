#pragma once
// Telling an OpenGL driver that draws on the processor from one that draws on a graphics card:
// a window drawn through the first costs more than our own software back end.

#include <string>
#include <string_view>

namespace engine {

/// Whether an OpenGL renderer name (GL_RENDERER) is a software rasteriser: Mesa's llvmpipe,
/// softpipe and swrast, SwiftShader, or any that calls itself software. Case does not matter.
bool isSoftwareRasteriser(std::string_view rendererName);

/// The GL_RENDERER of the OpenGL context current on this thread; empty without one.
std::string currentGlRenderer();

}  // namespace engine
