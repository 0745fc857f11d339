#pragma once
// The desktop host: sets the engine up as the command line asks and runs the frame loop.

#include "platform/desktop/options.h"

namespace desktop {

/// Runs the game through its registered library-load function (see game_entry.h), or the demo
/// scene when none is registered, with SDL_mixer sound and xdg-open for URLs in a window (silence
/// and a URL recorder headless) and the desktop host methods, until the time or frame limit, the
/// end of a headless script, the game asking to leave, or the window closing. Returns the exit
/// code: 0 for a clean run, 2 for a bad asset or data folder, script or trace file, 1 when SDL, the
/// drawing or the application does not start, or a screenshot or the trace cannot be written.
/// Called once at a time, on the process's main thread; it puts the engine's services back as it
/// found them before it returns.
int runHost(const Options& options);

}  // namespace desktop
