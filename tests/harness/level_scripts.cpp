/*
 * Reads the list of level scripts line by line and gives up at the first bad line, returning no
 * partial list.
 */
#include "tests/harness/level_scripts.h"

#include <fstream>
#include <sstream>

#include "game/foundation/level_registry.h"

namespace harness {

std::optional<std::vector<LevelScript>> LoadLevelScripts(const std::string& path,
                                                         std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  std::vector<LevelScript> scripts;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::istringstream fields(line);
    LevelScript script;
    // Blank lines and # lines are skipped but still counted, so errors name the file's real line.
    if (!(fields >> script.name) || script.name.front() == '#') continue;
    std::string rest;
    // A fourth field is an error: "a 12.5 3" passes, "a 12.5 3 x" doesn't.
    if (!(fields >> script.seconds >> script.button) || fields >> rest || script.seconds <= 0 ||
        script.button < 1 || script.button > kLevelCount) {
      error = path + ":" + std::to_string(number) + ": not NAME SECONDS BUTTON: " + line;
      return std::nullopt;
    }
    scripts.push_back(script);
  }
  return scripts;
}

}  // namespace harness
