#pragma once
// How the game hands its application object to the desktop host without the host knowing the
// game's classes: the game registers a factory before runHost (from its entry point, or from a
// static registrar object linked into the program).

#include <functional>
#include <memory>

#include "platform/engine/application.h"

namespace desktop {

using ApplicationFactory = std::function<std::unique_ptr<engine::Application>()>;

/// Registers the factory the host calls once the renderer is ready (an empty one removes it).
void setApplicationFactory(ApplicationFactory factory);
/// The registered factory, or an empty one (the host then shows its demo scene).
const ApplicationFactory& applicationFactory();

}  // namespace desktop
