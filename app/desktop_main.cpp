/*
 * Turns the command line into options and passes them to the desktop host. Arguments that do not
 * parse end with code 2, a help request with 0.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/contest.h"
#include "platform/desktop/game_entry.h"
#include "platform/desktop/host.h"
#include "platform/desktop/options.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = desktop::parseOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "zentavo: %s\n%s", error.c_str(), desktop::usage().c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(desktop::usage().c_str(), stdout);
    return 0;
  }
  // The handler is installed before runHost takes over the thread.
  desktop::setLibraryLoadHandler(ContestLibraryLoaded);
  return desktop::runHost(*options);
}
