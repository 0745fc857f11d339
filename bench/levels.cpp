// Every level played from launch on the harness as its end-to-end script plays it, each frame's
// update and software drawing (pixman, offscreen at 1024x768) timed, to find each level's
// heaviest scene: the one whose heaviest frames cost the most on average. For each level,
// `heaviest_frame_LEVEL` is that scene's frame cost against the 16.7 ms frame budget, and
// `frame_LEVEL` its heaviest drawn frame (of its ten costliest drawings, replayed to and timed
// again) drawn by the pixman back end against the same triangles sent straight to
// SDL_RenderGeometry on SDL's software renderer. The shell's own
// screens (title, character selection, map) and the transitions have benchmarks of their own and
// are left out of the search, and so are the frames that make the next scene (its loading): the
// costliest of those is printed beside.
//
// Frame costs are the frame thread's CPU time, so that the machine's other work does not pass for
// the game's.
//
// Also the memory: `memory LEVEL_resident_mb` is the most that one of its scenes holds steadily
// (the median of its samples), `memory LEVEL_peak_mb` the most at any time of the level's play,
// its loading and scene changes included.

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/heaviest_frame.h"
#include "bench/support/memory.h"
#include "bench/support/recorded_frame.h"
#include "platform/desktop/script.h"
#include "platform/engine/director.h"
#include "platform/engine/log.h"
#include "platform/engine/pixman_backend.h"
#include "platform/engine/renderer.h"
#include "platform/engine/scene.h"
#include "tests/harness/harness.h"
#include "tests/harness/level_scripts.h"
#include "tests/harness/script_replay.h"

namespace {

constexpr int kRounds = 7;
constexpr double kFrameBudget = 1.0 / 60.0;
// A scene's cost is the mean of its this many heaviest frames (all of them when it has fewer).
constexpr size_t kTopFrames = 10;
// A scene's resident memory is read every this many of its frames.
constexpr size_t kMemorySampling = 30;

// A level as benchmarked: levelN, played by the first script levels.txt lists for button N.
struct Level {
  std::string name;
  std::string script;
};

// The levels in map order, or nothing when levels.txt cannot be read.
std::optional<std::vector<Level>> loadLevels() {
  std::string error;
  auto scripts = harness::LoadLevelScripts(std::string(ZEN_E2E_DIR) + "/levels.txt", error);
  if (!scripts) {
    std::fprintf(stderr, "bench_levels: %s\n", error.c_str());
    return std::nullopt;
  }
  std::vector<Level> levels;
  std::set<int> seen;
  for (const harness::LevelScript& script : *scripts) {
    if (seen.insert(script.button).second) {
      levels.push_back({"level" + std::to_string(script.button), script.name + ".script"});
    }
  }
  return levels;
}

const std::set<std::string> kShellScreens = {"SplashScreen", "MainScreen", "CharacterSelection",
                                             "Level_Screen"};

double cpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}

// Whether the running scene shows one of the shell's own screens.
bool onShellScreen() {
  engine::Scene* scene = engine::Director::instance().getRunningScene();
  return scene && !scene->isTransition() && kShellScreens.count(harness::Harness::showing());
}

struct Frame {
  double update;
  double draw;
  long number;  // from launch
  double at;    // the simulated time at its end
  double total() const { return update + draw; }
};

struct SceneCost {
  std::vector<Frame> frames;
  std::vector<double> residentMb;  // what the process held while it showed, sampled

  // What the scene holds steadily: the median of its samples. Its first frames can still hold
  // what the last scene freed and its last ones what the next scene loads.
  double steadyResident() const {
    if (residentMb.empty()) return 0;
    std::vector<double> sorted = residentMb;
    std::sort(sorted.begin(), sorted.end());
    return sorted[sorted.size() / 2];
  }

  // The frames from the costliest down, by `cost`.
  std::vector<Frame> sorted(double (*cost)(const Frame&)) const {
    std::vector<Frame> all = frames;
    std::sort(all.begin(), all.end(),
              [cost](const Frame& a, const Frame& b) { return cost(a) > cost(b); });
    return all;
  }
  std::vector<Frame> byTotal() const {
    return sorted([](const Frame& f) { return f.total(); });
  }
  // The kTopFrames costliest drawings.
  std::vector<Frame> heaviestDrawings() const {
    std::vector<Frame> all = sorted([](const Frame& f) { return f.draw; });
    all.resize(std::min(kTopFrames, all.size()));
    return all;
  }
  // The mean update and drawing of the scene's kTopFrames costliest frames.
  Frame top() const {
    std::vector<Frame> all = byTotal();
    size_t n = std::min(kTopFrames, all.size());
    Frame mean{0, 0, 0, 0};
    for (size_t i = 0; i < n; ++i) {
      mean.update += all[i].update / n;
      mean.draw += all[i].draw / n;
    }
    return mean;
  }
};

std::optional<desktop::Script> loadLevelScript(const Level& level) {
  std::string error;
  auto script = desktop::loadScript(std::string(ZEN_E2E_DIR) + "/" + level.script, error);
  if (!script) std::fprintf(stderr, "bench_levels: %s\n", error.c_str());
  return script;
}

struct LevelRun {
  std::map<std::string, SceneCost> scenes;
  bench::HeaviestFrame changes;      // frames that end with the next scene made and waiting
  bench::HeaviestFrame transitions;  // frames of a transition between two scenes
};

// Plays the level's script to its end, drawing every frame in software as a window without
// OpenGL would (the shell's screens are walked undrawn, as headless runs walk them), and answers
// each scene's frame costs.
LevelRun playTimed(const desktop::Script& script) {
  harness::Harness h;
  engine::setLogToStderr(false);
  harness::ScriptReplay replay(h, script, ZEN_ASSET_PACK_DIR);
  engine::Renderer window(
      engine::PixmanBackend::createOffscreen(bench::kFrameWidth, bench::kFrameHeight));
  engine::Renderer walker(nullptr);
  double drawn = 0;
  engine::Director& director = engine::Director::instance();
  director.setDrawer([&](engine::Scene* scene) {
    engine::Renderer& renderer = onShellScreen() ? walker : window;
    double start = cpuSeconds();
    renderer.render(scene, director.getWinSize());
    drawn = cpuSeconds() - start;
  });
  LevelRun run;
  if (!replay.launch()) return run;
  for (long frame = 0; h.time() + 1e-6 < replay.endTime(); ++frame) {
    drawn = 0;
    double start = cpuSeconds();
    replay.step();
    double total = cpuSeconds() - start;
    if (onShellScreen()) continue;
    // Making the next scene is its loading, not the showing scene's frame.
    if (director.getNextScene()) {
      run.changes.add(total, h.time());
      continue;
    }
    if (!director.getRunningScene() || director.getRunningScene()->isTransition()) {
      run.transitions.add(total, h.time());
      continue;
    }
    SceneCost& scene = run.scenes[harness::Harness::showing()];
    scene.frames.push_back({total - drawn, drawn, frame, h.time()});
    if (scene.frames.size() % kMemorySampling == 1) {
      scene.residentMb.push_back(bench::megabytes("VmRSS"));
    }
  }
  director.setDrawer(nullptr);
  return run;
}

// Plays the script again, undrawn, to the ends of the frames `candidates` (the run is seeded
// and stepped alike, so they are the same frames) and compares each one's drawing both ways;
// prints the one our back end takes longest over and answers its times and when it was drawn.
struct Compared {
  bench::Pair best{0, 0};
  double at = 0;
};
Compared replayAndCompare(const desktop::Script& script, std::vector<Frame> candidates,
                          const std::string& name, const std::string& scene) {
  std::sort(candidates.begin(), candidates.end(),
            [](const Frame& a, const Frame& b) { return a.number < b.number; });
  harness::Harness h;
  engine::setLogToStderr(false);
  harness::ScriptReplay replay(h, script, ZEN_ASSET_PACK_DIR);
  engine::Renderer walker(nullptr);
  engine::Director::instance().setDrawer([&](engine::Scene* running) {
    walker.render(running, engine::Director::instance().getWinSize());
  });
  // Each candidate with the frame before it, which leaves our back end what it keeps.
  std::vector<std::pair<bench::RecordedFrame, bench::RecordedFrame>> recorded;
  std::vector<double> times;
  if (replay.launch()) {
    long frame = 0;
    std::optional<bench::RecordedFrame> before;
    for (const Frame& candidate : candidates) {
      for (; frame <= candidate.number; ++frame) {
        replay.step();
        if (frame + 1 == candidate.number) before = bench::recordFrame(name);
      }
      bench::RecordedFrame shown = bench::recordFrame(name);
      if (harness::Harness::showing() == scene) {
        recorded.emplace_back(before.value_or(shown), shown);
        times.push_back(h.time());
      } else {
        std::printf("%s: the replay shows %s at frame %ld, not %s\n", name.c_str(),
                    harness::Harness::showing().c_str(), candidate.number, scene.c_str());
      }
      before = std::move(shown);
    }
  }
  engine::Director::instance().setDrawer(nullptr);
  Compared heaviest;
  const bench::RecordedFrame* shown = nullptr;
  for (size_t i = 0; i < recorded.size(); ++i) {
    bench::Pair best = bench::compareFrame(recorded[i].first, recorded[i].second, kRounds);
    if (best.ours > heaviest.best.ours) {
      heaviest = {best, times[i]};
      shown = &recorded[i].second;
    }
  }
  if (shown) bench::printFrame(*shown, heaviest.best);
  return heaviest;
}

// Benchmarks one level; false when its script cannot be read or no scene of the level showed.
bool benchLevel(const Level& level) {
  auto script = loadLevelScript(level);
  if (!script) return false;
  bench::resetPeak();
  LevelRun run = playTimed(*script);
  std::printf("memory %s_peak_mb %.1f\n", level.name.c_str(), bench::megabytes("VmHWM"));
  double mostResident = 0;
  const std::map<std::string, SceneCost>& scenes = run.scenes;
  const std::string* heaviest = nullptr;
  Frame heaviestTop{0, 0, 0, 0};
  for (const auto& [name, cost] : scenes) {
    Frame top = cost.top();
    std::vector<Frame> all = cost.byTotal();
    std::printf(
        "%s %s: %zu frames, top %zu %.2f ms (update %.2f, draw %.2f), heaviest %.2f ms at %.2f s, "
        "median %.2f ms, resident %.1f MB\n",
        level.name.c_str(), name.c_str(), all.size(), std::min(kTopFrames, all.size()),
        top.total() * 1e3, top.update * 1e3, top.draw * 1e3, all.front().total() * 1e3,
        all.front().at, all[all.size() / 2].total() * 1e3, cost.steadyResident());
    mostResident = std::max(mostResident, cost.steadyResident());
    if (top.total() > heaviestTop.total()) {
      heaviest = &name;
      heaviestTop = top;
    }
  }
  std::printf(
      "%s left out: heaviest scene change %.2f ms at %.2f s (from %s), heaviest transition frame "
      "%.2f ms at %.2f s\n",
      level.name.c_str(), run.changes.seconds * 1e3, run.changes.at, run.changes.showing.c_str(),
      run.transitions.seconds * 1e3, run.transitions.at);
  std::printf("memory %s_resident_mb %.1f\n", level.name.c_str(), mostResident);
  if (!heaviest) {
    std::printf("%s: no level scene showed\n", level.name.c_str());
    return false;
  }
  char note[160];
  std::snprintf(note, sizeof note, "%s, %.2f ms of %.1f: update %.2f, draw %.2f", heaviest->c_str(),
                heaviestTop.total() * 1e3, kFrameBudget * 1e3, heaviestTop.update * 1e3,
                heaviestTop.draw * 1e3);
  bench::printRatio((std::string("heaviest_frame_") + level.name).c_str(), heaviestTop.total(),
                    kFrameBudget, note);
  const SceneCost& cost = scenes.at(*heaviest);
  std::vector<Frame> drawings = cost.heaviestDrawings();
  Compared compared = replayAndCompare(*script, drawings, level.name, *heaviest);
  std::snprintf(note, sizeof note, "%s at %.2f s, the heaviest of its %zu costliest drawings",
                heaviest->c_str(), compared.at, drawings.size());
  bench::printRatio((std::string("frame_") + level.name).c_str(), compared.best.ours,
                    compared.best.reference, note);
  std::fflush(stdout);
  return true;
}

}  // namespace

// bench_levels [LEVEL...]: the levels named (level1 ... level11), or all of them.
int main(int argc, char** argv) {
  std::set<std::string> chosen(argv + 1, argv + argc);
  auto levels = loadLevels();
  if (!levels) return 1;
  bool all = true;
  for (const Level& level : *levels) {
    if (chosen.empty() || chosen.count(level.name)) all = benchLevel(level) && all;
  }
  return all ? 0 : 1;
}
