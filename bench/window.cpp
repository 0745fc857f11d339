// The game as a player runs it, in a window with sound, left alone on the title and on the map:
// how much of one processor core the whole process takes there (its user and system time over
// the wall time), the audio thread and the window's own copies included.
//
// Prints `ratio window_title_core` and `ratio window_map_core` (1 is a whole core). The window
// is on the display DISPLAY names, or on SDL's dummy video driver when there is none; the sound
// goes to SDL's own choice of device, or to its dummy driver when none opens, so that it is still
// decoded and mixed. Each screen is measured over kSampled seconds of wall time, from a moment it
// has long been up, and its run's trace must show that screen last.

#include <SDL2/SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr double kSampled = 8;  // seconds of wall time measured on each screen

struct Screen {
  const char* name;
  const char* scene;    // what the trace must show last
  const char* taps;     // the script that reaches it, in design units
  double measuredFrom;  // seconds after launch
};

// The title is up within the first second; the map is reached by Play, Skip on the first card and
// the first contestant (as the level scripts do) by about 9 s.
const Screen kScreens[] = {
    {"title", "MainScreen", "", 4},
    {"map", "Level_Screen", "2.0 tap 532.8 258.2\n5.0 tap 788 630.5\n7.0 tap 620 423.1\n", 14},
};

// The user and system time of process `pid` so far, in seconds; nothing once it is gone.
std::optional<double> processorSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  size_t end = text.rfind(')');
  if (end == std::string::npos) return std::nullopt;
  std::istringstream fields(text.substr(end + 2));
  std::string field;
  long ticks = 0;
  // After the name: state is field 3, utime 14 and stime 15.
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i >= 14) ticks += std::stol(field);
  }
  return static_cast<double>(ticks) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// The last scene the trace at `path` names ("T scene NAME" lines).
std::string lastScene(const std::filesystem::path& path) {
  std::ifstream trace(path);
  std::string scene;
  for (std::string line; std::getline(trace, line);) {
    std::istringstream words(line);
    std::string time, kind, name;
    if (words >> time >> kind >> name && kind == "scene") scene = name;
  }
  return scene;
}

// Runs the game on `screen` and answers the share of a core it took while measured there.
std::optional<double> measure(const Screen& screen, const std::filesystem::path& dir) {
  std::filesystem::path script = dir / "script.txt", trace = dir / "trace.txt";
  std::ofstream(script) << screen.taps;
  std::string seconds = std::to_string(screen.measuredFrom + kSampled + 2);
  std::vector<std::string> args = {ZEN_GAME_PROGRAM, "--data-dir", (dir / "data").string(),
                                   "--seconds",      seconds,      "--script",
                                   script.string(),  "--trace",    trace.string()};
  std::fflush(stdout);
  pid_t child = ::fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  using Clock = std::chrono::steady_clock;
  Clock::time_point launched = Clock::now();
  auto at = [&](double after) {
    return launched +
           std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(after));
  };
  std::this_thread::sleep_until(at(screen.measuredFrom));
  std::optional<double> from = processorSeconds(child);
  Clock::time_point start = Clock::now();
  std::this_thread::sleep_until(at(screen.measuredFrom + kSampled));
  std::optional<double> to = processorSeconds(child);
  std::chrono::duration<double> wall = Clock::now() - start;
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!from || !to || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "bench_window: the game did not run on the %s\n", screen.name);
    return std::nullopt;
  }
  if (std::string shown = lastScene(trace); shown != screen.scene) {
    std::fprintf(stderr, "bench_window: the %s run ended on %s, not %s\n", screen.name,
                 shown.c_str(), screen.scene);
    return std::nullopt;
  }
  return (*to - *from) / wall.count();
}

// Whether SDL opens a sound device of its own choice (what the sound libraries print on the way
// is not shown).
bool soundDeviceOpens() {
  int errors = ::dup(2);
  if (FILE* quiet = std::fopen("/dev/null", "w")) {
    ::dup2(::fileno(quiet), 2);
    std::fclose(quiet);
  }
  bool opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  SDL_AudioSpec want{}, have{};
  want.freq = 22050;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 512;
  SDL_AudioDeviceID device = opened ? SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0) : 0;
  if (device != 0) SDL_CloseAudioDevice(device);
  if (opened) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (errors >= 0) {
    ::dup2(errors, 2);
    ::close(errors);
  }
  return device != 0;
}

}  // namespace

int main() {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    std::printf("window: no display; SDL's dummy video driver stands in\n");
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  }
  if (!std::getenv("SDL_AUDIODRIVER") && !soundDeviceOpens()) {
    std::printf("window: no sound device; SDL's dummy audio driver stands in\n");
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  char pattern[] = "/tmp/bench_window.XXXXXX";
  if (!::mkdtemp(pattern)) return 1;
  std::filesystem::path dir = pattern;
  int status = 0;
  for (const Screen& screen : kScreens) {
    std::optional<double> share = measure(screen, dir);
    if (!share) {
      status = 1;
      continue;
    }
    std::printf("ratio window_%s_core %.4g (of one core, over %.0f s on the %s)\n", screen.name,
                *share, kSampled, screen.scene);
  }
  std::filesystem::remove_all(dir);
  return status;
}
