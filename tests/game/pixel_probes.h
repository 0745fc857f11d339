#pragma once
// Probes of drawn frames: whether a pixel is near the colour a correct picture has there.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/engine/color.h"
#include "platform/engine/node.h"

/// A colour to expect, as 0-255 channels.
struct Rgb {
  int r, g, b;
};

/// Succeeds when each channel of `seen` is within `tolerance` of `want`; says both otherwise.
inline ::testing::AssertionResult Near(engine::Color4B seen, Rgb want, int tolerance = 24) {
  if (std::abs(seen.r - want.r) <= tolerance && std::abs(seen.g - want.g) <= tolerance &&
      std::abs(seen.b - want.b) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "seen (" << int(seen.r) << ", " << int(seen.g) << ", " << int(seen.b) << "), wanted ("
         << want.r << ", " << want.g << ", " << want.b << ")";
}

/// A point of `node` given in its own space (its content, y up), in world (design) space.
inline engine::Vec2 Inside(const engine::Node* node, engine::Vec2 local) {
  return node->convertToWorldSpace(local);
}
