#include <gtest/gtest.h>

#include "platform/engine/software_rasteriser.h"

namespace {

TEST(SoftwareRasteriser, OpenGLOnTheProcessorIsToldFromOpenGLOnAGraphicsCard) {
  struct Case {
    const char* renderer;
    bool software;
  };
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa X11 swrast", true},
      {"Google SwiftShader", true},
      {"GDI Generic Software Rasterizer", true},
      {"LLVMPIPE", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::isSoftwareRasteriser(c.renderer), c.software) << c.renderer;
  }
}

}  // namespace
