#pragma once
// The design space the screens are laid out in: 1024 by 768 on a landscape window, 768 by 1024 on
// a portrait one, and the factors that carry design units onto the window.

#include "platform/engine/geometry.h"

/// The window-to-design factors of each axis.
struct DesignFactors {
  float sx = 1.0f;
  float sy = 1.0f;
  /// (sx + sy) / 2.
  float average() const { return (sx + sy) / 2.0f; }
};

/// The factors for a window of `window`: sx is the width over 1024 when the window is at least as
/// wide as tall, else over 768; sy is the height over 1024 when it is at least as tall as wide,
/// else over 768 (a square window divides both by 1024).
DesignFactors DesignFactorsFor(engine::Size window);

/// The factors for the director's window size, worked out afresh at each call.
DesignFactors CurrentDesignFactors();
float DesignScaleX();
float DesignScaleY();
/// (DesignScaleX() + DesignScaleY()) / 2.
float AverageDesignScale();

/// The window size the game reads: the design size once the design resolution is set.
engine::Size WindowSize();

/// The middle of WindowSize().
engine::Vec2 WindowCentre();

/// The design point (x, y) carried onto the window with the current factors: (x * sx, y * sy).
engine::Vec2 DesignPoint(float x, float y);
engine::Vec2 DesignPoint(engine::Vec2 point);

/// Where unneeded nodes are parked, far outside the window.
inline constexpr engine::Vec2 kParkingPoint{100000.0f, 100000.0f};
inline constexpr engine::Vec2 kNearParkingPoint{10000.0f, 10000.0f};
inline constexpr engine::Vec2 kFarParkingPoint{200000.0f, 200000.0f};

/// The action tag of the endless scale pulse, the one action tag the game looks up.
inline constexpr int kScalePulseTag = 5556;
