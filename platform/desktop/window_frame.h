#pragma once
// Where the game's frame sits in a desktop window: the default window size and the letterbox that
// keeps the frame's shape in a window of any size. Pure functions: any thread may call them.

#include <SDL2/SDL_rect.h>

#include "platform/engine/geometry.h"

namespace desktop {

/// The largest 5:3 size up to 1280x768 that fits in `room` (a display's usable area); 1280x768
/// when the room is unknown (empty).
SDL_Point defaultWindowSize(const SDL_Rect& room);

/// The largest rectangle of the frame's shape (`frame` pixels) that fits in a window of `window`
/// pixels, centred; the rest of the window is bands.
SDL_Rect letterbox(SDL_Point frame, SDL_Point window);

/// A window point in frame pixels, for a frame of `frame` pixels shown at `box`.
engine::Vec2 toFrame(engine::Vec2 windowPoint, const SDL_Rect& box, SDL_Point frame);

/// Whether the window point falls on the frame shown at `box` (not on a band).
bool onFrame(engine::Vec2 windowPoint, const SDL_Rect& box);

}  // namespace desktop
