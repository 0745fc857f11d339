// The random-input storm: every level entered from the level map as a player enters it, then a
// seeded storm of taps, drags, stray moves and ups, touches left down, a second finger's touches,
// cancelled touches, back keys and trips to the background (see random_input.h), half of them aimed
// near the points the level's end-to-end scripts tap, with random frames between them. Over a
// level's storm the game crosses whatever screens the input reaches, other levels included.
//
// The storm runs in rounds of ZEN_STORM_ROUND gestures, after a first round of none. A round ends
// with the way out (way_out.h): the input stops, the last finger is lifted, ten seconds pass, and
// then the level must be left through a level-exit overlay (a trip to the background, the level
// button, NO, after which the level must move on, the button again and YES) and the map reached
// within kWayOutSeconds of simulated time. The map is the screen every flow of the game returns to
// and every level starts from, so reaching it means the game still runs and can be played on.
// The next round starts with a trip to the background on the map, after which the level's button
// must open the level again.
//
// A level's storm fails, naming the seed, the level and the event, when
//  - a frame leaves the simulated clock where it was twice in a row (a frame's dt is only ever
//    zero once, right after the director resumes);
//  - the log says "missing asset" or "no such animation";
//  - a round's way out does not reach the map, a level-exit button opens no question, NO leaves
//    the level standing still, or the map takes no tap after a trip to the background;
//  - a frame does not return within kWatchdogSeconds of wall time (the process aborts).
// Crashes, sanitizer reports and leaks fail the process; the storm's position is printed on the
// way down (the sanitizers' death callback, or a fatal signal's handler without them).
//
// Settings: ZEN_STORM_EVENTS (gestures per level, 4600 unless set), ZEN_STORM_ROUND (gestures
// per round, 4600 unless set), ZEN_STORM_SEED (27 unless set; level N plays from seed * 100 + N),
// ZEN_STORM_WIDTH and ZEN_STORM_HEIGHT (the view's frame, 1024 x 768 unless set; the scripts'
// points are drawn at that size), ZEN_STORM_TRACE=1 prints every gesture and leaves the log on
// stderr.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "game/foundation/game_application.h"
#include "game/foundation/planted_fault.h"
#include "game/shell/level_screen.h"
#include "game/shell/splash_screen.h"
#include "platform/desktop/script.h"
#include "platform/engine/director.h"
#include "platform/engine/files.h"
#include "platform/engine/layer.h"
#include "platform/engine/log.h"
#include "tests/harness/harness.h"
#include "tests/harness/level_scripts.h"
#include "tests/storm/random_input.h"
#include "tests/storm/way_out.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

constexpr unsigned kWatchdogSeconds = 120;
constexpr double kWayOutSeconds = 900;
constexpr double kMapTapAt = 13.0;
// Seconds on a map reached on the way out before its level's button is tapped again.
constexpr double kMapSettles = 4.0;

// A level and the scripts levels.txt lists for its map button.
struct Level {
  int number;
  std::vector<std::string> scripts;
};

// The levels in map order, as levels.txt lists them (none when it cannot be read).
std::vector<Level> LoadLevels(std::string& error) {
  auto scripts = harness::LoadLevelScripts(std::string(ZEN_E2E_DIR) + "/levels.txt", error);
  std::vector<Level> levels;
  if (!scripts) return levels;
  for (const harness::LevelScript& script : *scripts) {
    if (levels.empty() || levels.back().number != script.button) {
      levels.push_back({script.button, {}});
    }
    levels.back().scripts.push_back(script.name);
  }
  return levels;
}

std::vector<Level> StormLevels() {
  std::string error;
  return LoadLevels(error);
}

// The fault ZEN_STORM_FAULT names, planted for this test (the harness forgets it at the end).
void plantFault() {
  const char* name = std::getenv("ZEN_STORM_FAULT");
  if (!name || !*name) return;
#if defined(ZEN_FAULT_HOOKS)
  const std::pair<const char*, Fault> kFaults[] = {{"garden-exit", Fault::GardenIgnoresLevelExit},
                                                   {"no-paused", Fault::NoLeavesLevelPaused},
                                                   {"map-deaf", Fault::MapDeafAfterBackground}};
  for (const auto& [known, fault] : kFaults) {
    if (std::strcmp(name, known) == 0) {
      PlantedFault() = fault;
      return;
    }
  }
  FAIL() << "ZEN_STORM_FAULT: no such fault: " << name;
#else
  FAIL() << "ZEN_STORM_FAULT needs a build with the game's fault hooks";
#endif
}

void PrintTo(const Level& level, std::ostream* out) {
  *out << "level " << level.number;
}

unsigned long envNumber(const char* name, unsigned long fallback) {
  const char* text = std::getenv(name);
  if (!text || !*text) return fallback;
  char* end = nullptr;
  unsigned long value = std::strtoul(text, &end, 10);
  return *end ? fallback : value;
}

// Where the storm is, for the messages of a crash, a sanitizer report or a hang.
char gWhere[512] = "storm: not started";

void sayWhere() {
  ssize_t ignored = write(STDERR_FILENO, gWhere, std::strlen(gWhere));
  ignored = write(STDERR_FILENO, "\n", 1);
  (void)ignored;
}

void onHang(int) {
  const char kHang[] = "\nstorm: a frame did not return in time; ";
  ssize_t ignored = write(STDERR_FILENO, kHang, sizeof kHang - 1);
  (void)ignored;
  sayWhere();
  signal(SIGABRT, SIG_DFL);
  std::abort();
}

#if !defined(__SANITIZE_ADDRESS__)
void onFatalSignal(int number) {
  sayWhere();
  signal(number, SIG_DFL);
  raise(number);
}
#endif

void installReporters() {
  signal(SIGALRM, onHang);
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_set_death_callback(sayWhere);
#else
  for (int number : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) signal(number, onFatalSignal);
#endif
}

// Adds `point` unless it is (within a unit) there already: a point tapped fifty times in a race
// is aimed at as often as one tapped once.
void addPoint(std::vector<engine::Vec2>& points, engine::Vec2 point) {
  for (const engine::Vec2& there : points) {
    if (std::abs(there.x - point.x) < 1 && std::abs(there.y - point.y) < 1) return;
  }
  points.push_back(point);
}

// The points the level's scripts touch after the level map's tap.
std::vector<engine::Vec2> aimedPoints(const Level& level, engine::Vec2 mapButton) {
  std::vector<engine::Vec2> points;
  for (const std::string& name : level.scripts) {
    std::string error;
    auto script = desktop::loadScript(std::string(ZEN_E2E_DIR) + "/" + name + ".script", error);
    EXPECT_TRUE(script) << name << ": " << error;
    if (!script) continue;
    for (const desktop::Script::Line& line : script->lines()) {
      if (line.event.time <= kMapTapAt + 0.01) continue;
      if (line.event.kind == desktop::ScriptEvent::Kind::Back) continue;
      addPoint(points, line.event.point);
      if (line.drag) addPoint(points, line.to);
    }
  }
  // The way to the level from the title: Play, the first contestant, the level's button.
  for (engine::Vec2 point : {engine::Vec2{532.8f, 258.2f}, {620, 423.1f}, mapButton}) {
    addPoint(points, point);
  }
  return points;
}

// Where the running level map draws level `number`'s button: its place in the map's own table,
// carried through the map layer.
engine::Vec2 mapButtonAt(int number) {
  engine::Scene* scene = engine::Director::instance().getRunningScene();
  auto* map = scene && !scene->getChildren().empty()
                  ? dynamic_cast<Level_Screen*>(scene->getChildren().front())
                  : nullptr;
  EXPECT_TRUE(map) << "no level map";
  if (!map) return {};
  return map->getMapLayer()->convertToWorldSpace(Level_Screen::ButtonPosition(number - 1));
}

// The log quiet on stderr while the storm runs (the capture still sees every line).
struct QuietLog {
  QuietLog() { engine::setLogToStderr(false); }
  ~QuietLog() { engine::setLogToStderr(true); }
};

class LevelStorm : public ::testing::TestWithParam<Level> {};

TEST_P(LevelStorm, LeavesTheGameRunning) {
  const Level& level = GetParam();
  const unsigned long events = envNumber("ZEN_STORM_EVENTS", 4600);
  const unsigned long round = std::max(1ul, envNumber("ZEN_STORM_ROUND", 4600));
  const unsigned long seed = envNumber("ZEN_STORM_SEED", 27) * 100 + level.number;
  const bool trace = envNumber("ZEN_STORM_TRACE", 0) != 0;
  installReporters();
  std::snprintf(gWhere, sizeof gWhere, "storm: level %d seed %lu, entering the level", level.number,
                seed);

  const engine::Size frame{static_cast<float>(envNumber("ZEN_STORM_WIDTH", 1024)),
                           static_cast<float>(envNumber("ZEN_STORM_HEIGHT", 768))};
  harness::Harness h(frame, static_cast<unsigned>(seed));
  engine::Files::instance().setSearchPaths({ZEN_ASSET_PACK_DIR});
  h.answerShellHostMethods();
  ASSERT_NO_FATAL_FAILURE(plantFault());
  GameApplication app(&SplashScreen::createScene);
  std::optional<QuietLog> quiet;
  if (!trace) quiet.emplace();
  engine::LogCapture log;
  // The way in of the end-to-end scripts: Play, Skip on card 1, the first contestant, the level.
  ASSERT_TRUE(h.launch(app));
  for (auto [at, point] :
       {std::pair{2.0, engine::Vec2{532.8f, 258.2f}}, {5.0, {788, 630.5f}}, {7.0, {620, 423.1f}}}) {
    h.runUntil(at);
    h.tap(point);
  }
  h.runUntil(kMapTapAt);
  ASSERT_EQ(harness::Harness::showing(), "Level_Screen");
  const engine::Vec2 mapButton = mapButtonAt(level.number);
  h.tap(mapButton);

  // Every frame: the clock must move on, and the log must name no missing file or animation.
  std::string fault;
  std::deque<std::string> recentLog;
  int stillFrames = 0;
  auto step = [&] {
    alarm(kWatchdogSeconds);
    const double before = h.time();
    h.step();
    stillFrames = h.time() > before ? 0 : stillFrames + 1;
    if (stillFrames > 1 && fault.empty()) fault = "the clock stood still";
    for (const std::string& line : log.lines()) {
      if (fault.empty() && (line.find("missing asset") != std::string::npos ||
                            line.find("no such animation") != std::string::npos)) {
        fault = "log: " + line;
      }
      recentLog.push_back(line);
      if (recentLog.size() > 12) recentLog.pop_front();
    }
    log.clear();
  };
  storm::RandomInput input(h, app, seed, aimedPoints(level, mapButton), step);
  std::map<std::string, unsigned long> screens;
  auto failure = [&](const std::string& where) {
    std::string text =
        where + ": " + fault + "\n  reproduce: ZEN_STORM_SEED=" + std::to_string(seed / 100) +
        " ZEN_STORM_EVENTS=" + std::to_string(events) + " storm_tests --gtest_filter='*/level" +
        std::to_string(level.number) + "'\n  last log lines:";
    for (const std::string& line : recentLog) text += "\n    " + line;
    return text;
  };

  // Rounds: the storm, the way out to the map, and the map's way into the level again. The
  // first round has no gestures: the level is left from its first screens before any storm.
  storm::WayOut way(h, app, level.number, step);
  unsigned long event = 0;
  std::vector<std::string> leftFrom;
  for (bool first = true; first || event < events; first = false) {
    const unsigned long roundEnd = first ? 0 : std::min(events, event + round);
    for (; event < roundEnd && fault.empty(); ++event) {
      std::snprintf(gWhere, sizeof gWhere, "storm: level %d seed %lu, event %lu at %.2f s on %s",
                    level.number, seed, event, h.time(), harness::Harness::showing().c_str());
      input.playOne();
      ++screens[harness::Harness::showing()];
      if (trace) std::printf("%s: %s\n", gWhere, input.lastGesture().c_str());
    }
    ASSERT_TRUE(fault.empty()) << failure(std::string(gWhere) + ", after " + input.lastGesture());

    std::snprintf(gWhere, sizeof gWhere, "storm: level %d seed %lu, leaving after %lu events",
                  level.number, seed, event);
    input.lift();
    const double stoppedAt = h.time();
    while (h.time() < stoppedAt + 10 && fault.empty()) step();
    const std::string stoppedOn = harness::Harness::showing();
    way.clearTrail();
    if (fault.empty()) fault = way.leaveForMap(kWayOutSeconds);
    if (fault.empty()) {
      const double arrived = h.time();
      while (h.time() < arrived + kMapSettles && fault.empty()) step();
    }
    if (fault.empty()) fault = way.enterLevel();
    ASSERT_TRUE(fault.empty()) << failure(std::string(gWhere) + ", stopped on " + stoppedOn)
                               << "\n  way out: " << way.trail() << "\n"
                               << h.dumpSceneGraph();
    leftFrom.push_back(stoppedOn);
  }
  alarm(0);

  std::string seen;
  for (const auto& [screen, count] : screens) seen += " " + screen + " " + std::to_string(count);
  std::string exits;
  for (const std::string& screen : leftFrom) exits += " " + screen;
  std::printf(
      "storm level %d seed %lu: %lu events (%llu touches and back keys), %.0f s simulated;"
      " left for the map from:%s; gestures ended on:%s\n",
      level.number, seed, events, static_cast<unsigned long long>(input.deliveries()), h.time(),
      exits.c_str(), seen.c_str());
}

// Every button of the map has its storm.
TEST(StormLevels, CoverEveryMapButton) {
  std::string error;
  std::vector<Level> levels = LoadLevels(error);
  ASSERT_TRUE(error.empty()) << error;
  ASSERT_EQ(levels.size(), static_cast<size_t>(Level_Screen::kButtons));
  for (size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(levels[i].number, static_cast<int>(i) + 1);
}

INSTANTIATE_TEST_SUITE_P(Storm, LevelStorm, ::testing::ValuesIn(StormLevels()),
                         [](const ::testing::TestParamInfo<Level>& info) {
                           return "level" + std::to_string(info.param.number);
                         });

}  // namespace
