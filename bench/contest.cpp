// The whole contest (tests/e2e/contest.script) played from launch on the harness as a player
// plays it: sound decoded and mixed by SDL_mixer on SDL's dummy audio driver, and every frame
// updated and drawn in software (pixman, offscreen at 1024x768), the shell's screens, scene
// builds and transitions included. Each frame is timed in wall time, as a player feels it.
//
// Prints `count contest_frames_over_budget` (frames over the 16.7 ms budget), `count
// contest_frames_over_33ms`, `ratio contest_longest_frame` against the budget, `memory
// contest_resident_mb` (the most that one scene holds steadily: the median of its samples) and
// `memory contest_peak_mb` (the most at any time), and for each level `ratio
// contest_heaviest_frame_LEVEL`: its heaviest frame, from its map tap to the next level's, against
// the budget.
//
// The machine may be busy with other work, so the contest is played several times from launch,
// each time in a process of its own (`bench_contest [RUNS]`, 3 by default), and each figure
// printed is the median of the runs' figures.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "bench/bench_clock.h"
#include "bench/support/heaviest_frame.h"
#include "bench/support/memory.h"
#include "bench/support/recorded_frame.h"
#include "platform/desktop/script.h"
#include "platform/engine/audio.h"
#include "platform/engine/audio_sdl_mixer.h"
#include "platform/engine/director.h"
#include "platform/engine/log.h"
#include "platform/engine/pixman_backend.h"
#include "platform/engine/renderer.h"
#include "tests/harness/harness.h"
#include "tests/harness/script_replay.h"

namespace {

constexpr double kFrameBudget = 1.0 / 60.0;
// A scene's resident memory is read every this many of its frames.
constexpr long kMemorySampling = 30;

const char* const kScript = ZEN_E2E_DIR "/contest.script";

// When each level's part of the contest starts: the first event after each "# NAME.script from
// its map tap on" line, the levels in map order.
std::vector<double> levelStarts() {
  std::ifstream in(kScript);
  std::vector<double> starts;
  bool levelNext = false;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("#")) {
      levelNext = levelNext || line.find(".script from its map tap on") != std::string::npos;
    } else if (levelNext && !line.empty()) {
      starts.push_back(std::strtod(line.c_str(), nullptr));
      levelNext = false;
    }
  }
  return starts;
}

struct Heaviest : bench::HeaviestFrame {
  std::string note() const {
    char note[160];
    std::snprintf(note, sizeof note, "%.2f ms at %.2f s, %s", seconds * 1e3, at, showing.c_str());
    return note;
  }
};

// What one run of the contest measured.
struct Figures {
  long frames = 0, overBudget = 0, over33 = 0;
  Heaviest longest;
  std::vector<Heaviest> levels;
  double resident = 0;
  std::string mostResident;
  double peak = 0;
};

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The heaviest frame of the run whose heaviest frame is the median one.
Heaviest medianOf(std::vector<Heaviest> runs) {
  std::sort(runs.begin(), runs.end(),
            [](const Heaviest& a, const Heaviest& b) { return a.seconds < b.seconds; });
  return runs.empty() ? Heaviest{} : runs[runs.size() / 2];
}

// One run's figures as lines of text, to hand from the process that played to the one that
// reports: "NAME VALUE [AT SHOWING]", a name never empty.
std::string written(const Figures& f) {
  auto word = [](const std::string& name) { return name.empty() ? "-" : name.c_str(); };
  std::string text;
  char line[256];
  auto heaviest = [&](const char* name, const Heaviest& h) {
    std::snprintf(line, sizeof line, "%s %.9g %.9g %s\n", name, h.seconds, h.at, word(h.showing));
    text += line;
  };
  std::snprintf(line, sizeof line,
                "frames %ld\nover %ld\nover33 %ld\nresident %.9g %s\npeak %.9g\n", f.frames,
                f.overBudget, f.over33, f.resident, word(f.mostResident), f.peak);
  text += line;
  heaviest("longest", f.longest);
  for (const Heaviest& level : f.levels) heaviest("level", level);
  return text;
}

Figures read(const std::string& text) {
  Figures f;
  std::istringstream in(text);
  for (std::string name; in >> name;) {
    auto heaviest = [&] {
      Heaviest h;
      in >> h.seconds >> h.at >> h.showing;
      return h;
    };
    if (name == "frames") in >> f.frames;
    if (name == "over") in >> f.overBudget;
    if (name == "over33") in >> f.over33;
    if (name == "resident") in >> f.resident >> f.mostResident;
    if (name == "peak") in >> f.peak;
    if (name == "longest") f.longest = heaviest();
    if (name == "level") f.levels.push_back(heaviest());
  }
  return f;
}

// Plays the contest once from launch, printing each frame over budget and each scene's memory.
std::optional<Figures> play(const desktop::Script& script, const std::vector<double>& starts) {
  harness::Harness h;
  engine::setLogToStderr(false);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto mixer = engine::SdlMixerAudio::open();
  if (!mixer) {
    std::fprintf(stderr, "bench_contest: no sound device\n");
    return std::nullopt;
  }
  engine::Audio::instance().setBackend(std::move(mixer));
  harness::ScriptReplay replay(h, script, ZEN_ASSET_PACK_DIR);
  engine::Renderer window(
      engine::PixmanBackend::createOffscreen(bench::kFrameWidth, bench::kFrameHeight));
  // As a window does, on the wall clock that times the frames.
  window.setHoldsFramesForDecoding([] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  });
  engine::Director& director = engine::Director::instance();
  director.setDrawer([&](engine::Scene* scene) { window.render(scene, director.getWinSize()); });

  bench::resetPeak();
  if (!replay.launch()) return std::nullopt;
  Figures f;
  f.levels.resize(starts.size());
  std::map<std::string, std::vector<double>> residentByScene;
  std::string showing;
  long shownFor = 0;
  while (h.time() + 1e-6 < replay.endTime()) {
    double frame = bench::secondsFor([&] { replay.step(); });
    ++f.frames;
    if (frame > kFrameBudget) {
      ++f.overBudget;
      std::printf("contest: %.2f ms at %.2f s, %s\n", frame * 1e3, h.time(),
                  harness::Harness::showing().c_str());
    }
    f.over33 += frame > 2 * kFrameBudget;
    f.longest.add(frame, h.time());
    auto level = std::upper_bound(starts.begin(), starts.end(), h.time());
    if (level != starts.begin())
      f.levels[static_cast<size_t>(level - starts.begin() - 1)].add(frame, h.time());
    std::string now = harness::Harness::showing();
    shownFor = now == showing ? shownFor + 1 : 0;
    showing = now;
    if (shownFor % kMemorySampling == kMemorySampling / 2) {
      residentByScene[now].push_back(bench::megabytes("VmRSS"));
    }
  }
  f.peak = bench::megabytes("VmHWM");
  director.setDrawer(nullptr);
  engine::Audio::instance().setBackend(nullptr);

  for (const auto& [scene, samples] : residentByScene) {
    std::printf("contest: %s holds %.1f MB\n", scene.c_str(), median(samples));
    if (median(samples) > f.resident) {
      f.resident = median(samples);
      f.mostResident = scene;
    }
  }
  std::printf("contest: %ld frames, %ld over %.1f ms, %ld over %.1f ms\n", f.frames, f.overBudget,
              kFrameBudget * 1e3, f.over33, 2 * kFrameBudget * 1e3);
  return f;
}

// Plays the contest in a child process of its own; nothing when it could not be played.
std::optional<Figures> playApart(const desktop::Script& script, const std::vector<double>& starts) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return std::nullopt;
  std::fflush(stdout);
  pid_t child = ::fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    ::close(pipeEnds[0]);
    std::optional<Figures> figures = play(script, starts);
    std::fflush(stdout);
    if (!figures) ::_exit(1);
    std::string text = written(*figures);
    bool sent = ::write(pipeEnds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::_exit(sent ? 0 : 1);
  }
  ::close(pipeEnds[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<size_t>(got));
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return read(text);
}

}  // namespace

int main(int argc, char** argv) {
  int runs = argc > 1 ? std::atoi(argv[1]) : 3;
  if (runs < 1) {
    std::fprintf(stderr, "usage: bench_contest [RUNS]\n");
    return 1;
  }
  std::string error;
  auto script = desktop::loadScript(kScript, error);
  if (!script) {
    std::fprintf(stderr, "bench_contest: %s\n", error.c_str());
    return 1;
  }
  std::vector<double> starts = levelStarts();
  std::vector<Figures> all;
  for (int run = 1; run <= runs; ++run) {
    std::printf("contest: run %d of %d\n", run, runs);
    std::optional<Figures> figures = playApart(*script, starts);
    if (!figures) return 1;
    all.push_back(*figures);
  }
  auto each = [&](auto figure) {
    std::vector<double> values;
    for (const Figures& f : all) values.push_back(figure(f));
    return median(values);
  };
  auto heaviest = [&](auto pick) {
    std::vector<Heaviest> values;
    for (const Figures& f : all) values.push_back(pick(f));
    return medianOf(values);
  };
  std::printf("contest: the median of %d runs\n", runs);
  std::printf("count contest_frames_over_budget %.0f\n",
              each([](const Figures& f) { return static_cast<double>(f.overBudget); }));
  std::printf("count contest_frames_over_33ms %.0f\n",
              each([](const Figures& f) { return static_cast<double>(f.over33); }));
  Heaviest longest = heaviest([](const Figures& f) { return f.longest; });
  bench::printRatio("contest_longest_frame", longest.seconds, kFrameBudget, longest.note());
  std::vector<Figures> byResident = all;
  std::sort(byResident.begin(), byResident.end(),
            [](const Figures& a, const Figures& b) { return a.resident < b.resident; });
  const Figures& resident = byResident[byResident.size() / 2];
  std::printf("memory contest_resident_mb %.1f (%s)\n", resident.resident,
              resident.mostResident.c_str());
  std::printf("memory contest_peak_mb %.1f\n", each([](const Figures& f) { return f.peak; }));
  for (size_t i = 0; i < starts.size(); ++i) {
    Heaviest level = heaviest([i](const Figures& f) { return f.levels[i]; });
    bench::printRatio(("contest_heaviest_frame_level" + std::to_string(i + 1)).c_str(),
                      level.seconds, kFrameBudget, level.note());
  }
  return 0;
}
