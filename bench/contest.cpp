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

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_clock.h"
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

struct Heaviest {
  double seconds = 0;
  double at = 0;
  std::string showing;
  void add(double frame, double time) {
    if (frame <= seconds) return;
    seconds = frame;
    at = time;
    showing = harness::Harness::showing();
  }
};

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main() {
  std::string error;
  auto script = desktop::loadScript(kScript, error);
  if (!script) {
    std::fprintf(stderr, "bench_contest: %s\n", error.c_str());
    return 1;
  }
  std::vector<double> starts = levelStarts();
  harness::Harness h;
  engine::setLogToStderr(false);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto mixer = engine::SdlMixerAudio::open();
  if (!mixer) {
    std::fprintf(stderr, "bench_contest: no sound device\n");
    return 1;
  }
  engine::Audio::instance().setBackend(std::move(mixer));
  harness::ScriptReplay replay(h, *script, ZEN_ASSET_PACK_DIR);
  engine::Renderer window(
      engine::PixmanBackend::createOffscreen(bench::kFrameWidth, bench::kFrameHeight));
  engine::Director& director = engine::Director::instance();
  director.setDrawer([&](engine::Scene* scene) { window.render(scene, director.getWinSize()); });

  bench::resetPeak();
  if (!replay.launch()) return 1;
  long frames = 0, overBudget = 0, over33 = 0;
  Heaviest longest;
  std::vector<Heaviest> levels(starts.size());
  std::map<std::string, std::vector<double>> residentByScene;
  std::string showing;
  long shownFor = 0;
  while (h.time() + 1e-6 < replay.endTime()) {
    double frame = bench::secondsFor([&] { replay.step(); });
    ++frames;
    if (frame > kFrameBudget) {
      ++overBudget;
      std::printf("contest: %.2f ms at %.2f s, %s\n", frame * 1e3, h.time(),
                  harness::Harness::showing().c_str());
    }
    over33 += frame > 2 * kFrameBudget;
    longest.add(frame, h.time());
    auto level = std::upper_bound(starts.begin(), starts.end(), h.time());
    if (level != starts.begin())
      levels[static_cast<size_t>(level - starts.begin() - 1)].add(frame, h.time());
    std::string now = harness::Harness::showing();
    shownFor = now == showing ? shownFor + 1 : 0;
    showing = now;
    if (shownFor % kMemorySampling == kMemorySampling / 2) {
      residentByScene[now].push_back(bench::megabytes("VmRSS"));
    }
  }
  double peak = bench::megabytes("VmHWM");
  director.setDrawer(nullptr);
  engine::Audio::instance().setBackend(nullptr);

  double resident = 0;
  std::string mostResident;
  for (const auto& [scene, samples] : residentByScene) {
    std::printf("contest: %s holds %.1f MB\n", scene.c_str(), median(samples));
    if (median(samples) > resident) {
      resident = median(samples);
      mostResident = scene;
    }
  }
  std::printf("contest: %ld frames, %ld over %.1f ms, %ld over %.1f ms\n", frames, overBudget,
              kFrameBudget * 1e3, over33, 2 * kFrameBudget * 1e3);
  std::printf("count contest_frames_over_budget %ld\n", overBudget);
  std::printf("count contest_frames_over_33ms %ld\n", over33);
  char note[160];
  std::snprintf(note, sizeof note, "%.2f ms at %.2f s, %s", longest.seconds * 1e3, longest.at,
                longest.showing.c_str());
  bench::printRatio("contest_longest_frame", longest.seconds, kFrameBudget, note);
  std::printf("memory contest_resident_mb %.1f (%s)\n", resident, mostResident.c_str());
  std::printf("memory contest_peak_mb %.1f\n", peak);
  for (size_t i = 0; i < levels.size(); ++i) {
    std::snprintf(note, sizeof note, "%.2f ms at %.2f s, %s", levels[i].seconds * 1e3, levels[i].at,
                  levels[i].showing.c_str());
    bench::printRatio(("contest_heaviest_frame_level" + std::to_string(i + 1)).c_str(),
                      levels[i].seconds, kFrameBudget, note);
  }
  return 0;
}
