#pragma once
// The scene the host shows while no game is registered: sprites of pictures made in memory, a
// label, a progress bar and a fade to a second scene and back, every few seconds.

#include "platform/engine/scene.h"

namespace desktop {

/// The first demo scene (`page` 0) or the second (1), sized to the design resolution and
/// autoreleased; on the frame thread. A tap moves the ball to the touch point.
engine::Scene* createDemoScene(int page = 0);

}  // namespace desktop
