#include "platform/desktop/options.h"

#include <charconv>
#include <cstdlib>

namespace desktop {
namespace {

template <class T>
bool parseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto result = std::from_chars(text.data(), end, out);
  return result.ec == std::errc() && result.ptr == end;
}

bool parseSize(const std::string& text, int& width, int& height) {
  size_t x = text.find('x');
  if (x == std::string::npos) return false;
  return parseNumber(text.substr(0, x), width) && parseNumber(text.substr(x + 1), height) &&
         width > 0 && height > 0 && width <= 16384 && height <= 16384;
}

}  // namespace

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
  Options options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string text;
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--window") {
      if (!value(text)) return std::nullopt;
      if (!parseSize(text, options.windowWidth, options.windowHeight)) {
        error = "--window wants WIDTHxHEIGHT, got " + text;
        return std::nullopt;
      }
    } else if (arg == "--assets") {
      if (!value(options.assetsDir)) return std::nullopt;
    } else if (arg == "--data-dir") {
      if (!value(options.dataDir)) return std::nullopt;
    } else if (arg == "--seed") {
      unsigned seed = 0;
      if (!value(text)) return std::nullopt;
      if (!parseNumber(text, seed)) {
        error = "--seed wants a number, got " + text;
        return std::nullopt;
      }
      options.seed = seed;
    } else if (arg == "--seconds") {
      if (!value(text)) return std::nullopt;
      char* end = nullptr;
      double seconds = std::strtod(text.c_str(), &end);
      if (end == text.c_str() || *end != '\0' || !(seconds >= 0) || seconds > 1e7) {
        error = "--seconds wants a number of seconds, got " + text;
        return std::nullopt;
      }
      options.seconds = seconds;
    } else if (arg == "--frames") {
      long frames = 0;
      if (!value(text)) return std::nullopt;
      if (!parseNumber(text, frames) || frames < 0) {
        error = "--frames wants a count, got " + text;
        return std::nullopt;
      }
      options.frames = frames;
    } else if (arg == "--script") {
      if (!value(options.scriptFile)) return std::nullopt;
    } else if (arg == "--trace") {
      if (!value(options.traceFile)) return std::nullopt;
    } else if (arg == "--screenshot") {
      if (!value(options.screenshotFile)) return std::nullopt;
    } else {
      error = "unknown argument: " + arg;
      return std::nullopt;
    }
  }
  return options;
}

std::string usage() {
  return "usage: zentavo [options]\n"
         "  --window WxH         window size in pixels (default 1024x768)\n"
         "  --assets DIR         asset folder searched first (default: the generated pack)\n"
         "  --data-dir DIR       where settings are kept (default: the user's data directory)\n"
         "  --seed N             seed of the random service\n"
         "  --headless           no window: fixed 1/60 s steps, silent audio, and only the frames\n"
         "                       written as pictures drawn (offscreen)\n"
         "  --seconds S          stop after S seconds of game time\n"
         "  --frames N           stop after N frames\n"
         "  --script FILE        timed input, one event a line (T tap X Y, T back, ...)\n"
         "  --trace FILE         one line per observable event\n"
         "  --screenshot FILE    write the last frame as PNG\n"
         "  --help               this text\n";
}

}  // namespace desktop
