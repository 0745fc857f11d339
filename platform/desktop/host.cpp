#include "platform/desktop/host.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/desktop/asset_folder.h"
#include "platform/desktop/demo_scene.h"
#include "platform/desktop/desktop_host_methods.h"
#include "platform/desktop/frame_clock.h"
#include "platform/desktop/game_entry.h"
#include "platform/desktop/script.h"
#include "platform/desktop/trace_writer.h"
#include "platform/desktop/window_frame.h"
#include "platform/engine/application.h"
#include "platform/engine/audio.h"
#include "platform/engine/audio_sdl_mixer.h"
#include "platform/engine/audio_silence.h"
#include "platform/engine/director.h"
#include "platform/engine/files.h"
#include "platform/engine/log.h"
#include "platform/engine/pixman_backend.h"
#include "platform/engine/random.h"
#include "platform/engine/renderer.h"
#include "platform/engine/scene.h"
#include "platform/engine/sdl_render_backend.h"
#include "platform/engine/texture_cache.h"
#include "platform/engine/url_opener_recorder.h"
#include "platform/engine/view.h"

namespace desktop {
namespace {
constexpr double kHeadlessStep = 1.0 / 60.0;
constexpr double kHeadlessDefaultSeconds = 2.0;

engine::Director& director() {
  return engine::Director::instance();
}

// The application's background and foreground hooks, called once per change.
class Lifecycle {
 public:
  explicit Lifecycle(engine::Application* app) : app_(app) {}
  void background() {
    if (inBackground_) return;
    inBackground_ = true;
    if (app_) app_->applicationDidEnterBackground();
  }
  void foreground() {
    if (!inBackground_) return;
    inBackground_ = false;
    if (app_) app_->applicationWillEnterForeground();
  }

 private:
  engine::Application* app_;
  bool inBackground_ = false;
};

void touch(ScriptEvent::Kind kind, engine::Vec2 design, engine::Vec2 view) {
  engine::EventDispatcher& events = director().getEventDispatcher();
  switch (kind) {
    case ScriptEvent::Kind::Down:
      events.touchBegan(design, view);
      break;
    case ScriptEvent::Kind::Move:
      events.touchMoved(design, view);
      break;
    default:
      events.touchEnded(design, view);
      break;
  }
}

void back() {
  director().getEventDispatcher().keyPressed(engine::KeyCode::Back);
  director().getEventDispatcher().keyReleased(engine::KeyCode::Back);
}

// Plays one script input event (screenshots are the loop's).
void play(const ScriptEvent& event, Lifecycle& lifecycle) {
  using Kind = ScriptEvent::Kind;
  switch (event.kind) {
    case Kind::Down:
    case Kind::Move:
    case Kind::Up:
      touch(event.kind, event.point, director().convertToUI(event.point));
      break;
    case Kind::Back:
      back();
      break;
    case Kind::Background:
      lifecycle.background();
      break;
    case Kind::Foreground:
      lifecycle.foreground();
      break;
    case Kind::Screenshot:
      break;
  }
}

// The window and what its input has left: the frame's size, a held mouse button, and whether the
// player has left the window (focus lost or minimised).
struct Window {
  SDL_Window* window = nullptr;
  SDL_Point frame{};
  bool mouseDown = false;
  bool away = false;
  // Shows the game's frame again: at once when `now` (no frame runs while the player is away),
  // else with the next frame.
  std::function<void(bool now)> repaint;

  // Where the frame shows in the window, in window coordinates (those of mouse events).
  SDL_Rect box() const {
    SDL_Point size{};
    SDL_GetWindowSize(window, &size.x, &size.y);
    return letterbox(frame, size);
  }
};

// Shows the frame letterboxed in the window: drawing fills the centred rectangle of the frame's
// shape, and the clear paints the bands.
void showLetterboxed(const Window& window, engine::SdlRenderBackend& backend) {
  SDL_Point output{};
  SDL_GetRendererOutputSize(backend.sdlRenderer(), &output.x, &output.y);
  SDL_Rect box = letterbox(window.frame, output);
  SDL_RenderSetViewport(backend.sdlRenderer(), &box);
}

void mouse(const SDL_Event& event, Window& window) {
  bool motion = event.type == SDL_MOUSEMOTION;
  if (!motion && event.button.button != SDL_BUTTON_LEFT) return;
  if (motion && !window.mouseDown) return;
  engine::Vec2 point(static_cast<float>(motion ? event.motion.x : event.button.x),
                     static_cast<float>(motion ? event.motion.y : event.button.y));
  ScriptEvent::Kind kind = motion                              ? ScriptEvent::Kind::Move
                           : event.type == SDL_MOUSEBUTTONDOWN ? ScriptEvent::Kind::Down
                                                               : ScriptEvent::Kind::Up;
  if (kind == ScriptEvent::Kind::Up && !window.mouseDown) return;
  SDL_Rect box = window.box();
  // A finger cannot land on the bands; once down it may slide off the picture.
  if (kind == ScriptEvent::Kind::Down && !onFrame(point, box)) return;
  window.mouseDown = kind != ScriptEvent::Kind::Up;
  engine::Vec2 view = toFrame(point, box, window.frame);
  touch(kind, director().convertToGL(view), view);
}

// Window input: the mouse is the finger, Escape and Backspace the back key, losing focus or
// being minimised going to the background. While the player is away it waits for the next event
// instead of running frames. Answers false when the window closes.
bool pumpWindowEvents(Window& window, Lifecycle& lifecycle) {
  SDL_Event event;
  while (window.away ? SDL_WaitEvent(&event) : SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        return false;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
      case SDL_MOUSEMOTION:
        mouse(event, window);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        SDL_Keycode key = event.key.keysym.sym;
        if (key != SDLK_ESCAPE && key != SDLK_BACKSPACE && key != SDLK_AC_BACK) break;
        if (event.type == SDL_KEYDOWN) {
          if (!event.key.repeat) director().getEventDispatcher().keyPressed(engine::KeyCode::Back);
        } else {
          director().getEventDispatcher().keyReleased(engine::KeyCode::Back);
        }
        break;
      }
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED:
            window.away = true;
            lifecycle.background();
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_RESTORED:
            window.away = false;
            lifecycle.foreground();
            window.repaint(false);
            break;
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The desktop has lost what the window showed (mapped it, uncovered it) or the
            // frame no longer fits: a still frame is not drawn again by itself.
            window.repaint(window.away);
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
  }
  return true;
}

// Opens the window at the frame's size, on a display a player can see. Prints why not and
// answers null when there is none.
SDL_Window* openWindow(const Options& options, SDL_Point& frame) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr,
                 "zentavo: no display to open a window on (%s); run with --headless, or on a "
                 "desktop where DISPLAY or WAYLAND_DISPLAY is set\n",
                 SDL_GetError());
    return nullptr;
  }
  // Without a display SDL falls back to its offscreen driver, whose windows show nowhere.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::strcmp(driver, "offscreen") == 0) {
    std::fprintf(stderr,
                 "zentavo: no display to open a window on; run with --headless, or on a "
                 "desktop where DISPLAY or WAYLAND_DISPLAY is set\n");
    return nullptr;
  }
  frame = {options.windowWidth, options.windowHeight};
  if (!options.windowGiven) {
    SDL_Rect room{};
    if (SDL_GetDisplayUsableBounds(0, &room) != 0) room = {};
    frame = defaultWindowSize(room);
  }
  SDL_Window* window =
      SDL_CreateWindow("Mr Zentavo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, frame.x,
                       frame.y, SDL_WINDOW_RESIZABLE);
  if (!window) std::fprintf(stderr, "zentavo: cannot open a window: %s\n", SDL_GetError());
  return window;
}

bool writtenFile(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(path, ignored);
}
}  // namespace

int runHost(const Options& options) {
  std::string error;
  if (!checkFolders(options, error)) {
    std::fprintf(stderr, "zentavo: %s\n", error.c_str());
    return 2;
  }
  // Every file comes from this one folder, never from another pack or the current directory.
  std::string assets = chooseAssetFolder(options.assetsDir, error);
  if (assets.empty()) {
    std::fprintf(stderr, "zentavo: %s\n", error.c_str());
    return 2;
  }
  engine::Files& files = engine::Files::instance();
  files.setSearchPaths({assets});
  if (!options.dataDir.empty()) files.setWritableDir(options.dataDir);
  if (options.seed) engine::Random::instance().seed(*options.seed);

  Script script;
  if (!options.scriptFile.empty()) {
    auto loaded = loadScript(options.scriptFile, error);
    if (!loaded) {
      std::fprintf(stderr, "zentavo: %s\n", error.c_str());
      return 2;
    }
    script = std::move(*loaded);
  }
  std::unique_ptr<TraceWriter> trace;
  if (!options.traceFile.empty()) {
    trace =
        std::make_unique<TraceWriter>(options.traceFile, [] { return director().getTotalTime(); });
    if (!trace->isOpen()) {
      std::fprintf(stderr, "zentavo: cannot write trace file %s\n", options.traceFile.c_str());
      return 2;
    }
    trace->install();
  }

  if (SDL_Init(0) != 0) {
    std::fprintf(stderr, "zentavo: SDL: %s\n", SDL_GetError());
    return 1;
  }
  Window window;
  window.frame = {options.windowWidth, options.windowHeight};
  std::unique_ptr<engine::RenderBackend> backend;
  // The window's back end, which letterboxes the frame in the window: the SDL renderer where the
  // window has OpenGL, else pixman.
  engine::SdlRenderBackend* sdlWindow = nullptr;
  engine::PixmanBackend* softWindow = nullptr;
  if (!options.headless) {
    window.window = openWindow(options, window.frame);
    // OpenGL through the SDL renderer where the window has it on a graphics card, else pixman
    // into its surface, which outdraws OpenGL on a software rasteriser.
    std::string driver;
    if (window.window) {
      std::unique_ptr<engine::SdlRenderBackend> sdl =
          engine::SdlRenderBackend::createForWindow(window.window, driver);
      sdlWindow = sdl.get();
      backend = std::move(sdl);
      if (backend) engine::log("zentavo: drawing with %s", driver.c_str());
    }
    if (window.window && !backend) {
      std::unique_ptr<engine::PixmanBackend> soft =
          engine::PixmanBackend::createForWindow(window.window);
      softWindow = soft.get();
      backend = std::move(soft);
      if (backend && driver.empty()) {
        engine::log("zentavo: the window has no OpenGL; drawing in software");
      } else if (backend) {
        engine::log("zentavo: OpenGL here is %s, a software rasteriser; drawing in software",
                    driver.c_str());
      }
    }
    if (!backend) {
      if (window.window) {
        std::fprintf(stderr, "zentavo: cannot draw into the window: %s\n", SDL_GetError());
        SDL_DestroyWindow(window.window);
      }
      SDL_Quit();
      return 1;
    }
  } else if (!options.screenshotFile.empty() || script.hasScreenshots()) {
    backend = engine::PixmanBackend::createOffscreen(window.frame.x, window.frame.y);
    if (!backend) {
      SDL_Quit();
      return 1;
    }
  }
  // Sound and the browser only with a window; headless runs trace them and stay silent.
  if (options.headless) {
    engine::Audio::instance().setBackend(std::make_unique<engine::SilentAudio>());
    engine::setUrlOpener(std::make_unique<engine::UrlOpenerRecorder>());
  } else {
    engine::Audio::instance().setBackend(engine::SdlMixerAudio::open());
  }
  auto methods = std::make_unique<DesktopHostMethods>();
  const DesktopHostMethods& host = *methods;
  engine::setHostCallBackend(std::move(methods));
  engine::RenderBackend* target = backend.get();
  auto renderer = std::make_unique<engine::Renderer>(std::move(backend));
  // A window shows every frame that changes (a still frame stays up as it is); headless runs draw
  // only the frames a picture is taken of and walk the others undrawn.
  renderer->setSkipsUnchangedFrames(window.window != nullptr);
  // A window keeps its last frame up for a few frames' time rather than wait for a picture
  // decoding.
  if (window.window) renderer->setHoldsFramesForDecoding([] { return frameClock().now(); });
  engine::Renderer walker(nullptr);
  bool drawNext = false;
  auto screenshot = [&](const std::string& path) {
    std::remove(path.c_str());
    target->requestScreenshot(path);
    renderer->invalidate();
  };
  engine::Director::Drawer draw = [&](engine::Scene* scene) {
    if (sdlWindow) showLetterboxed(window, *sdlWindow);
    if (softWindow) {
      SDL_Point pixels{};
      SDL_GetWindowSizeInPixels(window.window, &pixels.x, &pixels.y);
      softWindow->setWindowBox(letterbox(window.frame, pixels));
    }
    engine::Renderer& drawing = window.window || drawNext ? *renderer : walker;
    drawNext = false;
    drawing.render(scene, director().getWinSize());
  };
  director().setDrawer(draw);
  window.repaint = [&](bool now) {
    renderer->invalidate();
    if (now && director().getRunningScene()) draw(director().getRunningScene());
  };
  director().setView(engine::View::createWithFrame(
      "zentavo",
      engine::Size(static_cast<float>(window.frame.x), static_cast<float>(window.frame.y))));

  if (const LibraryLoadHandler& load = libraryLoadHandler()) load();
  engine::Application* app = engine::Application::getInstance();
  int status = 0;
  if (app) {
    app->initGLContextAttrs();
    if (!app->applicationDidFinishLaunching()) {
      std::fprintf(stderr, "zentavo: the game did not start\n");
      status = 1;
    }
  } else {
    director().getView()->setDesignResolutionSize(1024, 768, engine::ResolutionPolicy::ExactFit);
    director().runWithScene(createDemoScene());
  }

  Lifecycle lifecycle(app);
  double limit = options.seconds.value_or(1e300);
  if (options.headless && !options.seconds && !options.frames) {
    limit = std::max(kHeadlessDefaultSeconds, script.empty() ? 0.0 : script.endTime() + 0.5);
  }
  // A trace that cannot be written ends the run as a failure.
  auto traceBroken = [&] {
    if (!trace || !trace->failed()) return false;
    std::fprintf(stderr, "zentavo: cannot write trace file %s (%s)\n", options.traceFile.c_str(),
                 trace->error().c_str());
    status = 1;
    return true;
  };
  // The game asked to leave, as the back key on the title does: the run ends cleanly.
  auto leaving = [&] {
    if (!host.leaveRequested()) return false;
    engine::log("desktop host: the game leaves; closing");
    return true;
  };
  long frames = options.frames.value_or(-1);
  ScriptPlayer player(script);
  // In a window each frame moves the game by the wall time since the last one.
  FrameClock& clock = frameClock();
  double frameStart = clock.now();
  for (long frame = 0; status == 0 && (frames < 0 || frame < frames); ++frame) {
    if (director().getTotalTime() + 1e-6 >= limit || traceBroken() || leaving()) break;
    if (window.window && !pumpWindowEvents(window, lifecycle)) break;
    // The script's due events; one picture a frame, a second waits for the next frame.
    std::string shot;
    while (const ScriptEvent* event = player.peek(director().getTotalTime())) {
      if (event->kind == ScriptEvent::Kind::Screenshot) {
        if (!shot.empty()) break;
        shot = event->file;
        screenshot(shot);
        drawNext = true;
      } else {
        play(*event, lifecycle);
      }
      player.pop();
    }
    if (traceBroken() || leaving()) break;
    double step = kHeadlessStep;
    if (!options.headless) {
      double now = clock.now();
      step = std::min(now - frameStart, kLongestFrameStep);
      frameStart = now;
    }
    director().mainLoop(static_cast<float>(step));
    if (!shot.empty() && !writtenFile(shot)) {
      std::fprintf(stderr, "zentavo: cannot write screenshot %s\n", shot.c_str());
      status = 1;
    }
    if (!options.headless) clock.sleepUntil(frameStart + director().getAnimationInterval());
  }
  if (status == 0 && !options.screenshotFile.empty() && target) {
    screenshot(options.screenshotFile);
    renderer->render(director().getRunningScene(), director().getWinSize());
    if (!writtenFile(options.screenshotFile)) {
      std::fprintf(stderr, "zentavo: cannot write screenshot %s\n", options.screenshotFile.c_str());
      status = 1;
    }
  }
  if (status == 0) traceBroken();

  director().reset();
  director().setDrawer(nullptr);
  engine::AutoreleasePool::drain();
  engine::TextureCache::instance().releaseAll();
  renderer.reset();
  engine::Audio::instance().setBackend(nullptr);
  engine::setUrlOpener(nullptr);
  engine::setHostCallBackend(nullptr);
  if (window.window) SDL_DestroyWindow(window.window);
  SDL_Quit();
  return status;
}

}  // namespace desktop
