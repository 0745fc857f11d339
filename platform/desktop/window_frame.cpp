/*
 * Computes sizes and coordinates for showing a frame of fixed shape in a window. The box from
 * letterbox() is what toFrame() and onFrame() take; nothing is stored between calls.
 */
#include "platform/desktop/window_frame.h"

#include <algorithm>
#include <cmath>

namespace desktop {
namespace {
// 1280x768 is 5:3 at 256 pixels a unit.
constexpr int kLargestUnit = 256;
}  // namespace

SDL_Point defaultWindowSize(const SDL_Rect& room) {
  if (room.w <= 0 || room.h <= 0) return {5 * kLargestUnit, 3 * kLargestUnit};
  // Whole units keep the shape exactly 5:3: a 1000x700 room gives min(256, 200, 233) = 200, so
  // 1000x600.
  int unit = std::max(1, std::min({kLargestUnit, room.w / 5, room.h / 3}));
  return {5 * unit, 3 * unit};
}

SDL_Rect letterbox(SDL_Point frame, SDL_Point window) {
  if (frame.x <= 0 || frame.y <= 0 || window.x <= 0 || window.y <= 0) {
    return {0, 0, std::max(window.x, 0), std::max(window.y, 0)};
  }
  double scale =
      std::min(static_cast<double>(window.x) / frame.x, static_cast<double>(window.y) / frame.y);
  // A 1280x768 frame in a 1000x1000 window has scale 0.78125, giving 1000x600 at (0, 200). The
  // clamp keeps each side at least one pixel, so toFrame() can divide by it.
  int w = std::clamp(static_cast<int>(std::lround(frame.x * scale)), 1, window.x);
  int h = std::clamp(static_cast<int>(std::lround(frame.y * scale)), 1, window.y);
  return {(window.x - w) / 2, (window.y - h) / 2, w, h};
}

engine::Vec2 toFrame(engine::Vec2 p, const SDL_Rect& box, SDL_Point frame) {
  if (box.w <= 0 || box.h <= 0) return p;
  return {
      (p.x - static_cast<float>(box.x)) * static_cast<float>(frame.x) / static_cast<float>(box.w),
      (p.y - static_cast<float>(box.y)) * static_cast<float>(frame.y) / static_cast<float>(box.h)};
}

bool onFrame(engine::Vec2 p, const SDL_Rect& box) {
  // The right and bottom edges are excluded, so a box 600 high at y 200 ends before 800.
  return p.x >= static_cast<float>(box.x) && p.y >= static_cast<float>(box.y) &&
         p.x < static_cast<float>(box.x + box.w) && p.y < static_cast<float>(box.y + box.h);
}

}  // namespace desktop
