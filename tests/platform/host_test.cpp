#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include "platform/desktop/frame_clock.h"
#include "platform/desktop/game_entry.h"
#include "platform/desktop/host.h"
#include "platform/engine/actions.h"
#include "platform/engine/application.h"
#include "platform/engine/audio.h"
#include "platform/engine/director.h"
#include "platform/engine/event_listener.h"
#include "platform/engine/host_calls.h"
#include "platform/engine/layer.h"
#include "platform/engine/log.h"
#include "platform/engine/renderer.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite.h"
#include "platform/engine/texture.h"
#include "platform/engine/touch.h"
#include "platform/engine/url_opener.h"
#include "platform/engine/view.h"

namespace {

// A stand-in game: a tenth of a second in, it makes one event of each kind the trace reports, and
// it logs its trips to the background and back.
class TracingGame : public engine::Application {
 public:
  bool applicationDidFinishLaunching() override {
    engine::Director& director = engine::Director::instance();
    director.getView()->setDesignResolutionSize(1024, 768, engine::ResolutionPolicy::ExactFit);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::Layer::create());
    scene->scheduleOnce(
        [](float) {
          engine::Audio& audio = engine::Audio::instance();
          audio.playBackgroundMusic("tune.mp3");
          audio.stopEffect(audio.playEffect("tap.wav"));
          engine::HostMethod method;
          if (engine::findStaticMethod(method, "AppActivity", "mainScreenTrue", "()V")) {
            engine::callStaticVoid(method);
            engine::releaseMethod(method);
          }
          engine::openURL("https://example.org/page");
          engine::log("game line %d", 1);
        },
        0.1f, "events");
    director.runWithScene(scene);
    return true;
  }
  void applicationDidEnterBackground() override { engine::log("game: background"); }
  void applicationWillEnterForeground() override { engine::log("game: foreground"); }
};

// A stand-in game for the window: it logs the touches and keys it gets, and a twentieth of a second
// in it queues what a person at the window would do: press the left button, drag, release,
// press Escape, leave the window and come back.
class WindowInputGame : public engine::Application {
 public:
  bool applicationDidFinishLaunching() override {
    engine::Director& director = engine::Director::instance();
    director.getView()->setDesignResolutionSize(1024, 768, engine::ResolutionPolicy::ExactFit);
    engine::Scene* scene = engine::Scene::create();
    auto* touches = engine::EventListenerTouchOneByOne::create();
    auto report = [](const char* what, engine::Touch* touch) {
      engine::log("%s %.0f %.0f", what, touch->getLocation().x, touch->getLocation().y);
    };
    touches->onTouchBegan = [report](engine::Touch* touch, engine::Event*) {
      report("began", touch);
      return true;
    };
    touches->onTouchMoved = [report](engine::Touch* touch, engine::Event*) {
      report("moved", touch);
    };
    touches->onTouchEnded = [report](engine::Touch* touch, engine::Event*) {
      report("ended", touch);
    };
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [](engine::KeyCode key, engine::Event*) {
      if (key == engine::KeyCode::Back) engine::log("back released");
    };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, scene);
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, scene);
    scene->scheduleOnce([](float) { queueInput(); }, 0.05f, "input");
    director.runWithScene(scene);
    return true;
  }
  void applicationDidEnterBackground() override { engine::log("game: background"); }
  void applicationWillEnterForeground() override { engine::log("game: foreground"); }

 private:
  static void queueInput() {
    auto button = [](Uint32 type, int x, int y) {
      SDL_Event event{};
      event.type = type;
      event.button.button = SDL_BUTTON_LEFT;
      event.button.x = x;
      event.button.y = y;
      SDL_PushEvent(&event);
    };
    auto motion = [](int x, int y) {
      SDL_Event event{};
      event.type = SDL_MOUSEMOTION;
      event.motion.x = x;
      event.motion.y = y;
      SDL_PushEvent(&event);
    };
    auto key = [](Uint32 type, SDL_Keycode code) {
      SDL_Event event{};
      event.type = type;
      event.key.keysym.sym = code;
      SDL_PushEvent(&event);
    };
    auto window = [](Uint8 what) {
      SDL_Event event{};
      event.type = SDL_WINDOWEVENT;
      event.window.event = what;
      SDL_PushEvent(&event);
    };
    motion(10, 10);  // no button held: not a touch
    button(SDL_MOUSEBUTTONDOWN, 128, 96);
    motion(256, 192);
    button(SDL_MOUSEBUTTONUP, 256, 192);
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYUP, SDLK_ESCAPE);
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    window(SDL_WINDOWEVENT_MINIMIZED);  // already in the background
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
  }
};

// A node that counts the frames drawn into a back end (not only walked) in `*drawn`.
class DrawCounter : public engine::Node {
 public:
  int* drawn = nullptr;
  void draw(engine::Renderer& renderer, const engine::AffineTransform&, float) override {
    if (renderer.getBackend()) ++*drawn;
  }
};

// A stand-in game showing one DrawCounter that counts in `drawn`.
class CountingGame : public engine::Application {
 public:
  explicit CountingGame(int& drawn) : drawn_(drawn) {}
  bool applicationDidFinishLaunching() override {
    engine::Director& director = engine::Director::instance();
    director.getView()->setDesignResolutionSize(1024, 768, engine::ResolutionPolicy::ExactFit);
    engine::Scene* scene = engine::Scene::create();
    auto* counter = engine::createAutoreleased<DrawCounter>();
    counter->drawn = &drawn_;
    scene->addChild(counter);
    director.runWithScene(scene);
    return true;
  }

 private:
  int& drawn_;
};

// A wall clock that moves only when a frame spends time or the host waits.
class FakeClock : public desktop::FrameClock {
 public:
  double now() override { return now_; }
  void sleepUntil(double seconds) override { now_ = std::max(now_, seconds); }
  void spend(double seconds) { now_ += seconds; }

 private:
  double now_ = 100;
};

// What a SlowFadeGame is given and what it notes, one run's worth.
struct SlowFadeRun {
  FakeClock* clock = nullptr;
  std::function<double(int)> frameCost;
  double fadeStarted = -1, fadeEnded = -1;
  std::vector<float> steps;
};

// A stand-in game whose frames take as long on the fake clock as `frameCost` says (frames counted
// from 0) and notes each frame's step; it fades a picture out over 1.0 s and notes the wall time
// when the fade starts and ends.
class SlowFadeGame : public engine::Application {
 public:
  explicit SlowFadeGame(SlowFadeRun& run) : run_(run) {}
  bool applicationDidFinishLaunching() override {
    SlowFadeRun& run = run_;
    engine::Director& director = engine::Director::instance();
    director.getView()->setDesignResolutionSize(1024, 768, engine::ResolutionPolicy::ExactFit);
    engine::Scene* scene = engine::Scene::create();
    scene->schedule(
        [&run](float dt) {
          run.steps.push_back(dt);
          run.clock->spend(run.frameCost(static_cast<int>(run.steps.size()) - 1));
        },
        "slow");
    engine::Sprite* picture = engine::Sprite::createWithTexture(
        engine::Texture::createWithPixels(1, 1, {255, 255, 255, 255}));
    picture->setScale(400);
    picture->runAction(engine::Sequence::create(
        engine::CallFunc::create([&run] { run.fadeStarted = run.clock->now(); }),
        engine::FadeOut::create(1.0f),
        engine::CallFunc::create([&run] { run.fadeEnded = run.clock->now(); })));
    scene->addChild(picture);
    director.runWithScene(scene);
    return true;
  }

 private:
  SlowFadeRun& run_;
};

// What an AwayGame notes, one run's worth; its helper thread is joined when the run goes.
struct AwayRun {
  std::atomic<long> frames{0};
  std::atomic<long> framesWhenLeft{-1};
  std::atomic<long> framesBeforeReturn{-1};
  std::atomic<bool> stuck{false};
  std::thread helper;
  ~AwayRun() {
    if (helper.joinable()) helper.join();
  }
};

// A stand-in game that counts its frames. At its third frame the window loses focus; a helper
// thread then sends the window a few other events and, once the window has taken each, gives it
// the focus back. It notes the frame count when focus went and when it came back.
class AwayGame : public engine::Application {
 public:
  explicit AwayGame(AwayRun& run) : run_(run) {}
  bool applicationDidFinishLaunching() override {
    engine::Director& director = engine::Director::instance();
    director.getView()->setDesignResolutionSize(1024, 768, engine::ResolutionPolicy::ExactFit);
    engine::Scene* scene = engine::Scene::create();
    scene->schedule(
        [this](float) {
          if (++run_.frames == 3) leave();
        },
        "count");
    director.runWithScene(scene);
    return true;
  }

 private:
  static void push(Uint32 type, Uint8 windowEvent = 0) {
    SDL_Event event{};
    event.type = type;
    event.window.event = windowEvent;
    SDL_PushEvent(&event);
  }
  // Waits until the host has taken every queued event of `type`; false after 5 s without.
  static bool taken(Uint32 type) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (SDL_HasEvent(type)) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::yield();
    }
    return true;
  }
  void leave() {
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
    run_.helper = std::thread([&run = run_] {
      bool ok = taken(SDL_WINDOWEVENT);
      run.framesWhenLeft = run.frames.load();
      for (int i = 0; ok && i < 4; ++i) {
        push(SDL_USEREVENT);
        ok = taken(SDL_USEREVENT);
      }
      run.framesBeforeReturn = run.frames.load();
      run.stuck = !ok;
      push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
    });
  }

  AwayRun& run_;
};

// Sets an environment variable (or removes it, for none) until destroyed.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class HostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("zen_host_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    options_.headless = true;
    // The test programs do not lie beside the pack as the game does.
    options_.assetsDir = ZEN_ASSET_PACK_DIR;
    options_.dataDir = (dir_ / "data").string();
    options_.windowWidth = 512;  // half the demo's design size on each axis
    options_.windowHeight = 384;
    options_.windowGiven = true;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string file(const std::string& name, const std::string& text = "") {
    std::string path = (dir_ / name).string();
    if (!text.empty()) std::ofstream(path) << text;
    return path;
  }
  static std::string read(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  /// Runs the host on a game of type Game made from `args`, by the host's library-load step.
  template <class Game, class... Args>
  int runGame(Args&... args) {
    std::unique_ptr<Game> game;
    desktop::setLibraryLoadHandler([&] { game = std::make_unique<Game>(args...); });
    int status = desktop::runHost(options_);
    desktop::setLibraryLoadHandler(nullptr);
    return status;
  }
  /// Where the last of `lines` ends after each was found in `trace` in order; npos, with a
  /// failure, when one is missing.
  static size_t expectInOrder(const std::string& trace, std::initializer_list<const char*> lines) {
    size_t at = 0;
    for (const char* line : lines) {
      size_t found = trace.find(line, at);
      if (found == std::string::npos) {
        ADD_FAILURE() << "no \"" << line << "\" after " << at << " in\n" << trace;
        return std::string::npos;
      }
      at = found + 1;
    }
    return at;
  }
  std::filesystem::path dir_;
  desktop::Options options_;
};

TEST_F(HostTest, PlaysAScriptAndWritesPicturesAndTrace) {
  std::string shot = file("shot.png");
  // The demo moves its first ball to a touch; the picture is taken later in the run.
  options_.scriptFile =
      file("input.txt", "0.2 drag 100 600 800 200 0.3\n1.0 screenshot " + shot + "\n");
  options_.traceFile = file("trace.txt");
  options_.screenshotFile = file("end.png");
  options_.seconds = 1.5;
  ASSERT_EQ(desktop::runHost(options_), 0);

  engine::Texture* picture = engine::Texture::createFromFile(shot);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->getPixelsWide(), 512);
  // Design (800, 200) is pixel (400, 284) at half scale: the yellow ball; a corner shows the
  // backdrop.
  EXPECT_EQ(picture->pixelAt(400, 284) >> 8, 0xfac828u);
  EXPECT_EQ(picture->pixelAt(5, 380) >> 8, 0x285aa0u);
  EXPECT_NE(engine::Texture::createFromFile(options_.screenshotFile), nullptr);
  EXPECT_EQ(read(options_.traceFile).rfind("0.017 scene ", 0), 0u);
}

TEST_F(HostTest, EveryKindOfEventReachesTheTraceFile) {
  file("tune.mp3", "not decoded: headless runs are silent");
  file("tap.wav", "not decoded either");
  options_.assetsDir = dir_.string();
  options_.scriptFile = file("input.txt", "0.3 background\n0.3 background\n0.4 foreground\n");
  options_.traceFile = file("trace.txt");
  options_.seconds = 0.5;
  ASSERT_EQ(runGame<TracingGame>(), 0);

  std::string trace = read(options_.traceFile);
  size_t at =
      expectInOrder(trace, {"0.017 scene Layer\n", " music tune.mp3\n", " sound tap.wav ",
                            " stop-sound ", " host AppActivity.mainScreenTrue ()V\n",
                            " url https://example.org/page\n", " log game line 1\n",
                            "0.300 log game: background\n", "0.400 log game: foreground\n"});
  ASSERT_NE(at, std::string::npos);
  // A second background while in the background is no change.
  EXPECT_EQ(trace.find("game: background", at), std::string::npos);
  EXPECT_EQ(trace.find("game: background"), trace.rfind("game: background"));
}

TEST_F(HostTest, WindowMouseKeysAndFocusReachTheGame) {
  // SDL's dummy video driver gives a window that nobody sees.
  ScopedEnv video("SDL_VIDEODRIVER", "dummy");
  ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
  options_.headless = false;
  options_.traceFile = file("trace.txt");
  options_.frames = 8;
  ASSERT_EQ(runGame<WindowInputGame>(), 0);

  // The 512x384 window shows the 1024x768 design space: pixel (128, 96) is design (256, 576).
  std::string trace = read(options_.traceFile);
  expectInOrder(trace,
                {" log began 256 576\n", " log moved 512 384\n", " log ended 512 384\n",
                 " log back released\n", " log game: background\n", " log game: foreground\n"});
  EXPECT_EQ(trace.find("began 20"), std::string::npos);
  EXPECT_EQ(trace.find("game: background"), trace.rfind("game: background"));
}

TEST_F(HostTest, AnUnfocusedWindowWaitsForEventsWithoutRunningFrames) {
  ScopedEnv video("SDL_VIDEODRIVER", "dummy");
  ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
  options_.headless = false;
  options_.traceFile = file("trace.txt");
  options_.frames = 8;
  AwayRun run;
  ASSERT_EQ(runGame<AwayGame>(run), 0);
  run.helper.join();

  EXPECT_FALSE(run.stuck) << "the window did not take its events";
  EXPECT_EQ(run.framesWhenLeft, 3);
  // Four events came and went while the player was away: not one frame ran.
  EXPECT_EQ(run.framesBeforeReturn, run.framesWhenLeft);
  // Back in focus, the run finished its frames.
  EXPECT_GE(run.frames, 7);
}

TEST_F(HostTest, NoDisplayIsAnErrorThatNamesTheWayOut) {
  ScopedEnv display("DISPLAY", std::nullopt);
  ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
  options_.headless = false;
  // SDL's choice without a display (its offscreen driver), and a display driver that fails.
  for (const char* driver : {"offscreen", "x11"}) {
    ScopedEnv video("SDL_VIDEODRIVER", driver);
    testing::internal::CaptureStderr();
    EXPECT_EQ(desktop::runHost(options_), 1) << driver;
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("zentavo: no display to open a window on"), std::string::npos) << err;
    EXPECT_NE(err.find("run with --headless"), std::string::npos) << err;
  }
}

TEST_F(HostTest, CommandLineMistakesAreOneClearErrorEach) {
  std::string plain = file("plain.txt", "a file, not a folder");
  std::string fifo = (dir_ / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::function<void(desktop::Options&)> set;
    int status;
    std::string error;
  } cases[] = {
      {[&](auto& o) { o.scriptFile = file("far.txt", "3601 back\n"); }, 2,
       "line 1: time 3601 is past the script's horizon of 3600 s"},
      {[&](auto& o) { o.scriptFile = dir_.string(); }, 2,
       "cannot read script " + dir_.string() + ": not a regular file"},
      // A FIFO would hold the start for ever; a device would fill memory.
      {[&](auto& o) { o.scriptFile = fifo; }, 2,
       "cannot read script " + fifo + ": not a regular file"},
      {[&](auto& o) { o.scriptFile = "/dev/zero"; }, 2,
       "cannot read script /dev/zero: not a regular file"},
      {[&](auto& o) { o.traceFile = "/dev/full"; }, 1,
       "cannot write trace file /dev/full (No space left on device)"},
      {[&](auto& o) { o.scriptFile = file("shot.txt", "0.1 screenshot /nonexistent/shot.png\n"); },
       1, "cannot write screenshot /nonexistent/shot.png"},
      {[&](auto& o) { o.screenshotFile = "/nonexistent/end.png"; }, 1,
       "cannot write screenshot /nonexistent/end.png"},
      {[&](auto& o) { o.assetsDir = (dir_ / "missing").string(); }, 2,
       "--assets " + (dir_ / "missing").string() + ": no such folder"},
      {[&](auto& o) { o.dataDir = plain + "/data"; }, 2,
       "--data-dir " + plain + "/data: cannot make the folder"},
      {[&](auto& o) { o.dataDir = "/proc"; }, 2, "--data-dir /proc: cannot write there"},
  };
  for (const Case& c : cases) {
    desktop::Options options = options_;
    options.seconds = 0.5;
    c.set(options);
    testing::internal::CaptureStderr();
    EXPECT_EQ(desktop::runHost(options), c.status) << c.error;
    std::string err = testing::internal::GetCapturedStderr();
    // The error once, as the last line (the engine's log may say more before it).
    size_t at = err.find(c.error);
    ASSERT_NE(at, std::string::npos) << err;
    size_t line = err.rfind('\n', at);
    EXPECT_EQ(err.compare(line == std::string::npos ? 0 : line + 1, 9, "zentavo: "), 0) << err;
    EXPECT_EQ(err.find("zentavo:"), err.rfind("zentavo:")) << err;
    EXPECT_EQ(err.find('\n', at), err.size() - 1) << err;
  }
}

TEST_F(HostTest, HeadlessRunsDrawOnlyTheFramesTheirPicturesAreTakenOf) {
  options_.scriptFile = file(
      "input.txt", "0.5 screenshot " + file("a.png") + "\n1.0 screenshot " + file("b.png") + "\n");
  options_.screenshotFile = file("end.png");
  options_.seconds = 2;
  int drawn = 0;
  ASSERT_EQ(runGame<CountingGame>(drawn), 0);
  EXPECT_EQ(drawn, 3);  // two script pictures and the last frame's
  for (const char* name : {"a.png", "b.png", "end.png"}) {
    EXPECT_NE(engine::Texture::createFromFile(file(name)), nullptr) << name;
  }
}

TEST_F(HostTest, RefusesABadScriptWithItsLineNumber) {
  options_.scriptFile = file("bad.txt", "0.5 tap 1 2\n1 wave\n");
  testing::internal::CaptureStderr();
  EXPECT_EQ(desktop::runHost(options_), 2);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("line 2: unknown event 'wave'"), std::string::npos) << err;
}

class WindowClockTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    options_.headless = false;
    desktop::setFrameClock(&clock_);
    run_.clock = &clock_;
  }
  void TearDown() override {
    desktop::setFrameClock(nullptr);
    HostTest::TearDown();
  }
  FakeClock clock_;
  SlowFadeRun run_;
};

TEST_F(WindowClockTest, ASecondsFadeTakesASecondOfWallTimeWhateverTheFrameRate) {
  for (double cost : {0.1, 0.004}) {  // slow frames of 100 ms; quick ones, paced at 60 a second
    run_ = SlowFadeRun{};
    run_.clock = &clock_;
    run_.frameCost = [cost](int) { return cost; };
    options_.frames = static_cast<long>(1.5 / std::max(cost, 1.0 / 60));
    ASSERT_EQ(runGame<SlowFadeGame>(run_), 0);
    ASSERT_GE(run_.fadeEnded, 0) << cost;
    double took = run_.fadeEnded - run_.fadeStarted;
    EXPECT_GE(took, 1.0 - 1e-3) << cost;
    EXPECT_LE(took, 1.0 + std::max(cost, 1.0 / 60) + 1e-3) << cost;
  }
}

TEST_F(WindowClockTest, AStallMovesTheGameOnByAQuarterSecondAtMost) {
  // The third frame stalls for five seconds: the fade goes on from where it was, not to its end.
  run_.frameCost = [](int frame) { return frame == 2 ? 5.0 : 0.1; };
  options_.frames = 5;
  ASSERT_EQ(runGame<SlowFadeGame>(run_), 0);
  ASSERT_EQ(run_.steps.size(), 5u);
  EXPECT_NEAR(run_.steps[2], 0.1, 1e-6);
  EXPECT_NEAR(run_.steps[3], desktop::kLongestFrameStep, 1e-6);
  EXPECT_NEAR(run_.steps[4], 0.1, 1e-6);
  EXPECT_LT(run_.fadeEnded, 0);
}

}  // namespace
