#pragma once
// The desktop host's command line. Pure functions of their arguments, but checkFolders() looks
// at the disk; any thread may call them.

#include <optional>
#include <string>
#include <vector>

namespace desktop {

/// What the command line asked for.
struct Options {
  // The frame's size in pixels: 5:3 by default, the shape the screens are laid out for. A window
  // without --window opens at the largest 5:3 size up to this that fits the display.
  int windowWidth = 1280;
  int windowHeight = 768;
  bool windowGiven = false;  // --window was given: the frame is exactly that size
  std::string assetsDir;     // empty: the generated asset pack
  std::string dataDir;       // empty: the user's data directory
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

/// Checks what the options name on disk: the --assets folder exists and the --data-dir folder
/// (created when missing) can be written. On a problem returns false and sets `error`.
bool checkFolders(const Options& options, std::string& error);

/// The text printed by --help: options, controls and the script's units and events.
std::string usage();

}  // namespace desktop
