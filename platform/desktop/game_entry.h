#pragma once
// How the game starts inside the desktop host without the host knowing the game's classes: the
// program registers the game's library-load function before runHost. The host calls it once the
// renderer is ready, as Android's load hook does, and then launches engine::Application's
// instance, which that function made. Set and read on the host's main thread.

#include <functional>

namespace desktop {

/// The game's library-load function: it makes the game's engine::Application.
using LibraryLoadHandler = std::function<void()>;

/// Registers the game's library-load function (an empty one removes it: the host then shows its
/// demo scene).
void setLibraryLoadHandler(LibraryLoadHandler handler);
/// The registered function, empty when none is.
const LibraryLoadHandler& libraryLoadHandler();

}  // namespace desktop
