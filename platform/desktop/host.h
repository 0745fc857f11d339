#pragma once
// The desktop host: sets the engine up as the command line asks and runs the frame loop.

#include "platform/desktop/options.h"

namespace desktop {

/// Runs the game through its registered library-load function (see game_entry.h), or the demo
/// scene when none is registered, with SDL_mixer sound and xdg-open for URLs in a window (silence
/// and a URL recorder headless) and the desktop host methods, until the time or frame limit, the
/// end of a headless script, or the window closing; returns the exit code (2 for a bad script or
/// trace file, 1 when the application does not start or a screenshot cannot be written).
int runHost(const Options& options);

}  // namespace desktop
