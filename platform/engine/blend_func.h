#pragma once
// How a drawn pixel combines with what is below it: a source and a destination factor, named as
// the GL blend factors are.

namespace engine {

enum class BlendFactor {
  ZERO,
  ONE,
  SRC_COLOR,
  ONE_MINUS_SRC_COLOR,
  SRC_ALPHA,
  ONE_MINUS_SRC_ALPHA,
  DST_COLOR,
  ONE_MINUS_DST_COLOR,
  DST_ALPHA,
  ONE_MINUS_DST_ALPHA,
};

/// How a drawn picture's colour (src) and what is already below (dst) combine; a plain value.
struct BlendFunc {
  BlendFactor src = BlendFactor::SRC_ALPHA;
  BlendFactor dst = BlendFactor::ONE_MINUS_SRC_ALPHA;
  constexpr bool operator==(const BlendFunc&) const = default;

  /// Ordinary drawing of pictures with straight (not premultiplied) alpha: the default.
  static constexpr BlendFunc alphaNonPremultiplied() {
    return {BlendFactor::SRC_ALPHA, BlendFactor::ONE_MINUS_SRC_ALPHA};
  }
  /// Ordinary drawing of premultiplied pictures; composited the same as the default.
  static constexpr BlendFunc alphaPremultiplied() {
    return {BlendFactor::ONE, BlendFactor::ONE_MINUS_SRC_ALPHA};
  }
  /// Adds the picture's light to what is below (glows, sparks).
  static constexpr BlendFunc additive() { return {BlendFactor::SRC_ALPHA, BlendFactor::ONE}; }
  /// Replaces what is below.
  static constexpr BlendFunc disable() { return {BlendFactor::ONE, BlendFactor::ZERO}; }
  /// Erases what is below where the source is opaque.
  static constexpr BlendFunc erase() {
    return {BlendFactor::ZERO, BlendFactor::ONE_MINUS_SRC_ALPHA};
  }
};

}  // namespace engine
