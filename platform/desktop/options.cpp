/*
 * Turns the command line into an Options value and tests the folders it names. Parsing walks the
 * arguments once, with two small helpers taking an option's value from the next argument, and
 * stops at the first mistake with a message in the caller's error string and no options. Parsing
 * touches no files; the folder check does, creating the data folder and writing a probe into it,
 * so runHost calls it before it sets up files, script or window. The help text is built separately
 * and must be kept in step with the parser by hand.
 */
#include "platform/desktop/options.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>

#include "platform/desktop/decimal.h"
#include "platform/desktop/script.h"
#include "platform/engine/temporary_file.h"

namespace desktop {
namespace {

// The name of the file that tries whether the data folder can be written.
constexpr const char* kWriteCheckPrefix = ".zentavo-write-check-";

// Succeeds only when the number fills the whole text: "12x" stops at the x, so the end pointer
// differs and it is refused. Empty text, a leading space or plus, and values too large for T fail
// as well, and so does a minus when T is unsigned, as for the seed.
template <class T>
bool parseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto result = std::from_chars(text.data(), end, out);
  return result.ec == std::errc() && result.ptr == end;
}

// Splits at the first x, so "1280x768" gives 1280 and 768, while "1280x768x2" fails because
// "768x2" is not wholly a number. Width may already be written when the height turns out bad; the
// caller then drops the options.
bool parseSize(const std::string& text, int& width, int& height) {
  size_t x = text.find('x');
  if (x == std::string::npos) return false;
  return parseNumber(text.substr(0, x), width) && parseNumber(text.substr(x + 1), height) &&
         width > 0 && height > 0 && width <= 16384 && height <= 16384;
}

// "--trace --headless" means a forgotten value, not a file named "--headless". Negative numbers
// are values (the number checks refuse them where they do not belong).
bool looksLikeOption(const std::string& text) {
  // A lone "-" counts as a value, as do "-5" and "-.5"; "-h" and "--trace" count as options.
  return text.size() > 1 && text[0] == '-' && !(text[1] >= '0' && text[1] <= '9') && text[1] != '.';
}

}  // namespace

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
  Options options;
  // Option names met so far. "-h" is stored as "--help", so giving both is a repeat. Values never
  // get here, because reading one moves the index past it.
  std::set<std::string> given;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A repeated option is a mistake in a command line, never a quiet "the last one counts".
    if (arg.starts_with('-') && !given.insert(arg == "-h" ? "--help" : arg).second) {
      error = arg + " is given more than once";
      return std::nullopt;
    }
    // Takes the following argument as this option's value. On failure it sets the error and leaves
    // the index where it was.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return false;
      }
      if (looksLikeOption(args[i + 1])) {
        error = arg + " needs a value, got the option " + args[i + 1];
        return false;
      }
      // Only the index moves: arg stays bound to the option's own element, so later messages still
      // name the option.
      out = args[++i];
      return true;
    };
    // A file or folder name: an empty one would quietly mean something else.
    auto path = [&](std::string& out) {
      if (!value(out)) return false;
      if (out.empty()) {
        error = arg + " needs a name, got an empty one";
        return false;
      }
      return true;
    };
    std::string text;
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on after this, so a mistake later in the line still fails the whole parse.
      options.help = true;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--window") {
      if (!value(text)) return std::nullopt;
      if (!parseSize(text, options.windowWidth, options.windowHeight)) {
        error = "--window wants WIDTHxHEIGHT, got " + text;
        return std::nullopt;
      }
      // Without this flag openWindow replaces the size with one fitted to the display.
      options.windowGiven = true;
    } else if (arg == "--assets") {
      if (!path(options.assetsDir)) return std::nullopt;
    } else if (arg == "--data-dir") {
      if (!path(options.dataDir)) return std::nullopt;
    } else if (arg == "--seed") {
      unsigned seed = 0;
      if (!value(text)) return std::nullopt;
      if (!parseNumber(text, seed)) {
        error = "--seed wants a number, got " + text;
        return std::nullopt;
      }
      // Stored only when given, so a seed of 0 differs from no seed, which leaves the random
      // service unseeded by the host.
      options.seed = seed;
    } else if (arg == "--seconds") {
      if (!value(text)) return std::nullopt;
      double seconds = 0;
      // parseDecimal accepts a minus, so "-1" gets this far and is refused by the range; 0 is
      // allowed.
      if (!parseDecimal(text, seconds) || seconds < 0 || seconds > 1e7) {
        error = "--seconds wants a number of seconds, got " + text;
        return std::nullopt;
      }
      options.seconds = seconds;
    } else if (arg == "--frames") {
      long frames = 0;
      if (!value(text)) return std::nullopt;
      // runHost uses -1 for no frame limit, so a negative count let through here would run without
      // end. A count of 0 runs no frame.
      if (!parseNumber(text, frames) || frames < 0) {
        error = "--frames wants a count, got " + text;
        return std::nullopt;
      }
      options.frames = frames;
    } else if (arg == "--script") {
      if (!path(options.scriptFile)) return std::nullopt;
    } else if (arg == "--trace") {
      if (!path(options.traceFile)) return std::nullopt;
    } else if (arg == "--screenshot") {
      if (!path(options.screenshotFile)) return std::nullopt;
    } else {
      error = "unknown argument: " + arg;
      return std::nullopt;
    }
  }
  return options;
}

// Each folder is tested only if it was named. The assets test is needed here because
// chooseAssetFolder returns a given folder as it is.
bool checkFolders(const Options& options, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code code;
  if (!options.assetsDir.empty() && !fs::is_directory(options.assetsDir, code)) {
    error = "--assets " + options.assetsDir + ": no such folder";
    return false;
  }
  if (options.dataDir.empty()) return true;
  // Kept apart from the other code, which the next check overwrites, so that the message can give
  // the reason creation failed.
  std::error_code made;
  fs::create_directories(options.dataDir, made);
  // Decides by the result, not by what create_directories returned, which is false for a folder
  // that already existed.
  if (!fs::is_directory(options.dataDir, code)) {
    error = "--data-dir " + options.dataDir + ": cannot make the folder (" +
            (made ? made : code).message() + ")";
    return false;
  }
  // Settings are written beside a temporary file: try the same, as saving makes it (a new file,
  // never one or a link already there). Probes of runs killed meanwhile go first.
  const std::string prefix = (fs::path(options.dataDir) / kWriteCheckPrefix).string();
  engine::removeStaleTemporaryFiles(options.dataDir, kWriteCheckPrefix);
  std::string probe;
  int fd = engine::createTemporaryFile(prefix, probe);
  // One byte is written because a full disk can allow an empty file and still refuse its contents.
  bool writable = fd >= 0 && ::write(fd, "x", 1) == 1;
  // Copied before close and unlink, either of which may change errno.
  int reason = errno;
  // The probe is removed even when the write failed, so a refused folder is not left with it.
  if (fd >= 0) {
    ::close(fd);
    ::unlink(probe.c_str());
  }
  if (!writable) {
    error =
        "--data-dir " + options.dataDir + ": cannot write there (" + std::strerror(reason) + ")";
    return false;
  }
  return true;
}

// The script time limit comes from the script's own constant and follows it, cast to print as a
// whole number. The other figures, such as the default size and the longest drag, are plain text
// to be changed by hand.
std::string usage() {
  return "usage: zentavo [options]\n"
         "  --window WxH         the frame's size in pixels (default 1280x768, the 5:3 the "
         "screens\n"
         "                       are laid out for, or the largest 5:3 that fits the display)\n"
         "  --assets DIR         the asset folder, the only one read (default: the pack beside\n"
         "                       the program, or the one installed with it)\n"
         "  --data-dir DIR       where settings are kept (default: the user's data directory)\n"
         "  --seed N             seed of the random service\n"
         "  --headless           no window: fixed 1/60 s steps, silent audio, and only the frames\n"
         "                       written as pictures drawn (offscreen)\n"
         "  --seconds S          stop after S seconds of game time\n"
         "  --frames N           stop after N frames\n"
         "  --script FILE        timed input, one event a line (see below)\n"
         "  --trace FILE         one line per observable event: T scene|sound|stop-sound|music|\n"
         "                       host|url|analytics|log DETAIL\n"
         "  --screenshot FILE    write the last frame as PNG\n"
         "  --help               this text\n"
         "\n"
         "In the window: the mouse is the finger (left button), Escape or Backspace is the back\n"
         "key, and leaving the window (focus lost or minimised) sends the game to the background.\n"
         "The picture keeps its shape in any window size, with black bands where the shapes\n"
         "differ. The back key on the title screen closes the game.\n"
         "\n"
         "Script lines are \"T event args\": T in seconds of game time (at most " +
         std::to_string(static_cast<int>(kScriptHorizon)) +
         "), X and Y in\n"
         "design units (1024x768, origin at the lower left), blank lines and # comments ignored:\n"
         "  T tap X Y            a down and an up at one point\n"
         "  T down X Y | T move X Y | T up X Y\n"
         "  T drag X1 Y1 X2 Y2 D a down, moves every 1/60 s for D seconds (at most 600), an up\n"
         "  T back               the back key\n"
         "  T background | T foreground\n"
         "  T screenshot FILE    write the frame drawn at T as PNG\n";
}

}  // namespace desktop
