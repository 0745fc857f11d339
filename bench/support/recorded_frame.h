#pragma once
// A frame of the running scene as the renderer hands it to its back end, and the frame benchmark
// that draws it with the pixman back end against the same triangles sent straight to
// SDL_RenderGeometry on SDL's software renderer, taking turns.

#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "platform/engine/geometry.h"
#include "platform/engine/texture.h"
#include "tests/harness/capture_backend.h"

namespace bench {

/// The size of the offscreen targets frames are drawn on.
inline constexpr int kFrameWidth = 1024, kFrameHeight = 768;

struct RecordedFrame {
  std::string name;
  engine::Size design;
  std::vector<harness::CapturedTriangles> draws;
  std::vector<engine::RefPtr<engine::Texture>> textures;  // alive after the scene has gone
};

/// The running scene's triangles as drawn now, named `name`, holding its textures.
RecordedFrame recordFrame(const std::string& name);

/// Draws `frame` both ways for `rounds` turns each, our back end drawing `before` (the frame
/// shown just ahead of it) untimed before each of its turns, as a window would have; answers the
/// best of each side (zero when a target cannot be made).
Pair compareFrame(const RecordedFrame& before, const RecordedFrame& frame, int rounds);

/// Prints "frame NAME: ..." with the best times of compareFrame and the frame's size.
void printFrame(const RecordedFrame& frame, const Pair& best);

}  // namespace bench
