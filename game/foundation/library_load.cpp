#include "game/foundation/library_load.h"

#include <memory>

#include "game/foundation/game_application.h"
#include "platform/engine/log.h"

namespace {
// The application lives from the library load to the end of the process.
std::unique_ptr<GameApplication>& applicationHolder() {
  static std::unique_ptr<GameApplication> holder;
  return holder;
}
}  // namespace

void GameLibraryLoaded(SceneFactory firstScene) {
  engine::log("main: game library loaded, creating the application");
  applicationHolder() = std::make_unique<GameApplication>(firstScene);
}
