/*
 * Keeps one load function in a static made on first use, empty until one is registered;
 * registering again replaces it.
 */
#include "platform/desktop/game_entry.h"

#include <utility>

namespace desktop {
namespace {
LibraryLoadHandler& handler() {
  static LibraryLoadHandler current;
  return current;
}
}  // namespace

void setLibraryLoadHandler(LibraryLoadHandler newHandler) {
  handler() = std::move(newHandler);
}

const LibraryLoadHandler& libraryLoadHandler() {
  return handler();
}

}  // namespace desktop
