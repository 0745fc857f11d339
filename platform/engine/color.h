#pragma once
// Colours: 8-bit RGB and RGBA, and floating RGBA for blending.

#include <cstdint>

namespace engine {

/// An opaque colour, 0..255 a channel; a plain value (white unless set).
struct Color3B {
  uint8_t r = 255;
  uint8_t g = 255;
  uint8_t b = 255;
  constexpr bool operator==(const Color3B&) const = default;

  /// Opaque white and black.
  static constexpr Color3B white() { return {255, 255, 255}; }
  static constexpr Color3B black() { return {0, 0, 0}; }
};

/// A colour with alpha, 0..255 a channel, straight (not premultiplied); a plain value.
struct Color4B {
  uint8_t r = 255;
  uint8_t g = 255;
  uint8_t b = 255;
  uint8_t a = 255;
  constexpr bool operator==(const Color4B&) const = default;

  /// Opaque white.
  constexpr Color4B() = default;
  /// The colour of the given channels.
  constexpr Color4B(uint8_t pr, uint8_t pg, uint8_t pb, uint8_t pa) : r(pr), g(pg), b(pb), a(pa) {}
  /// `c` at alpha `pa`.
  constexpr Color4B(Color3B c, uint8_t pa) : r(c.r), g(c.g), b(c.b), a(pa) {}
};

/// A colour with alpha, 0..1 a channel; a plain value.
struct Color4F {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;
  constexpr bool operator==(const Color4F&) const = default;
};

}  // namespace engine
