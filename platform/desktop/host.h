#pragma once
// The desktop host: sets the engine up as the command line asks and runs the frame loop.

#include "platform/desktop/options.h"

namespace desktop {

/// Runs the game until the time or frame limit, or until the window closes; returns the exit code.
int runHost(const Options& options);

}  // namespace desktop
