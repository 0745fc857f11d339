#pragma once
// The desktop host's command line.

#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct Options {
  int windowWidth = 1024;
  int windowHeight = 768;
  std::string assetsDir;  // empty: the generated asset pack
  std::string dataDir;    // empty: the user's data directory
  std::optional<unsigned> seed;
  bool headless = false;
  std::optional<double> seconds;
  std::optional<long> frames;
  std::string scriptFile;
  std::string traceFile;
  std::string screenshotFile;
  bool help = false;
};

/// Parses the arguments after the program name; on a bad argument returns nothing and sets `error`.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);

/// The text printed by --help.
std::string usage();

}  // namespace desktop
