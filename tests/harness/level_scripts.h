#pragma once
// The contest's level scripts as tests/e2e/levels.txt lists them, for the tools that play the
// levels from launch (the storm, the level benchmarks).

#include <optional>
#include <string>
#include <vector>

namespace harness {

/// One line of the list.
struct LevelScript {
  std::string name;  // the script is NAME.script
  double seconds = 0;
  int button = 0;  // the map button it starts from, 1 to 11
};

/// The scripts listed in `path` in their order, or nothing (with `error` set) when the file
/// cannot be read or a line is not a name, a positive time and a button from 1 to 11.
std::optional<std::vector<LevelScript>> LoadLevelScripts(const std::string& path,
                                                         std::string& error);

}  // namespace harness
