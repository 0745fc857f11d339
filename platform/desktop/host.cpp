#include "platform/desktop/host.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>

#include "platform/desktop/demo_scene.h"
#include "platform/desktop/desktop_host_methods.h"
#include "platform/desktop/frame_clock.h"
#include "platform/desktop/game_entry.h"
#include "platform/desktop/script.h"
#include "platform/desktop/trace_writer.h"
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

// Plays one script event; screenshots go to `backend` (none without pictures).
void play(const ScriptEvent& event, Lifecycle& lifecycle, engine::RenderBackend* backend) {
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
      if (backend) backend->requestScreenshot(event.file);
      break;
  }
}

// Window input: the mouse is the finger, Escape and Backspace the back key, losing focus or
// being minimised going to the background. Answers false when the window closes.
bool pumpWindowEvents(Lifecycle& lifecycle, bool& mouseDown) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        return false;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
      case SDL_MOUSEMOTION: {
        bool motion = event.type == SDL_MOUSEMOTION;
        if (!motion && event.button.button != SDL_BUTTON_LEFT) break;
        if (motion && !mouseDown) break;
        engine::Vec2 view(static_cast<float>(motion ? event.motion.x : event.button.x),
                          static_cast<float>(motion ? event.motion.y : event.button.y));
        ScriptEvent::Kind kind = motion                              ? ScriptEvent::Kind::Move
                                 : event.type == SDL_MOUSEBUTTONDOWN ? ScriptEvent::Kind::Down
                                                                     : ScriptEvent::Kind::Up;
        if (kind == ScriptEvent::Kind::Up && !mouseDown) break;
        mouseDown = kind != ScriptEvent::Kind::Up;
        touch(kind, director().convertToGL(view), view);
        break;
      }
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
            lifecycle.background();
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_RESTORED:
            lifecycle.foreground();
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (engine::View* view = director().getView()) {
              view->setFrameSize(
                  {static_cast<float>(event.window.data1), static_cast<float>(event.window.data2)});
            }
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
}  // namespace

int runHost(const Options& options) {
  engine::Files& files = engine::Files::instance();
  std::vector<std::string> paths;
  if (!options.assetsDir.empty()) paths.push_back(options.assetsDir);
  paths.push_back(ZEN_ASSET_PACK_DIR);
  files.setSearchPaths(paths);
  if (!options.dataDir.empty()) files.setWritableDir(options.dataDir);
  if (options.seed) engine::Random::instance().seed(*options.seed);

  std::vector<ScriptEvent> script;
  if (!options.scriptFile.empty()) {
    std::string error;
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

  if (SDL_Init(options.headless ? 0 : SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "zentavo: SDL: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = nullptr;
  std::unique_ptr<engine::RenderBackend> backend;
  bool wantsPictures = !options.screenshotFile.empty();
  for (const ScriptEvent& event : script) {
    wantsPictures = wantsPictures || event.kind == ScriptEvent::Kind::Screenshot;
  }
  if (!options.headless) {
    window = SDL_CreateWindow("Mr Zentavo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              options.windowWidth, options.windowHeight, SDL_WINDOW_RESIZABLE);
    // OpenGL through the SDL renderer where the window has it, else pixman into its surface.
    if (window) backend = engine::SdlRenderBackend::createForWindow(window);
    if (window && !backend) {
      backend = engine::PixmanBackend::createForWindow(window);
      if (backend) engine::log("zentavo: the window has no OpenGL; drawing in software");
    }
    if (!backend) {
      std::fprintf(stderr, "zentavo: cannot open a window: %s\n", SDL_GetError());
      if (window) SDL_DestroyWindow(window);
      SDL_Quit();
      return 1;
    }
  } else if (wantsPictures) {
    backend = engine::PixmanBackend::createOffscreen(options.windowWidth, options.windowHeight);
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
  engine::setHostCallBackend(std::make_unique<DesktopHostMethods>());
  engine::RenderBackend* target = backend.get();
  auto renderer = std::make_unique<engine::Renderer>(std::move(backend));
  // A window shows every frame; headless runs draw only the frames a picture is taken of and walk
  // the others undrawn.
  engine::Renderer walker(nullptr);
  bool drawNext = false;
  director().setDrawer([&](engine::Scene* scene) {
    engine::Renderer& drawing = window || drawNext ? *renderer : walker;
    drawNext = false;
    drawing.render(scene, director().getWinSize());
  });
  director().setView(engine::View::createWithFrame(
      "zentavo", engine::Size(static_cast<float>(options.windowWidth),
                              static_cast<float>(options.windowHeight))));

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
    limit = std::max(kHeadlessDefaultSeconds, script.empty() ? 0.0 : script.back().time + 0.5);
  }
  long frames = options.frames.value_or(-1);
  size_t next = 0;
  bool mouseDown = false;
  // In a window each frame moves the game by the wall time since the last one.
  FrameClock& clock = frameClock();
  double frameStart = clock.now();
  for (long frame = 0; status == 0 && (frames < 0 || frame < frames); ++frame) {
    if (director().getTotalTime() + 1e-6 >= limit) break;
    if (window && !pumpWindowEvents(lifecycle, mouseDown)) break;
    while (next < script.size() && script[next].time <= director().getTotalTime() + 1e-6) {
      drawNext = drawNext || script[next].kind == ScriptEvent::Kind::Screenshot;
      play(script[next++], lifecycle, target);
    }
    double step = kHeadlessStep;
    if (!options.headless) {
      double now = clock.now();
      step = std::min(now - frameStart, kLongestFrameStep);
      frameStart = now;
    }
    director().mainLoop(static_cast<float>(step));
    if (!options.headless) clock.sleepUntil(frameStart + director().getAnimationInterval());
  }
  if (status == 0 && !options.screenshotFile.empty() && target) {
    std::remove(options.screenshotFile.c_str());
    target->requestScreenshot(options.screenshotFile);
    renderer->render(director().getRunningScene(), director().getWinSize());
    if (!std::ifstream(options.screenshotFile)) status = 1;
  }

  director().reset();
  director().setDrawer(nullptr);
  engine::AutoreleasePool::drain();
  engine::TextureCache::instance().removeAllTextures();
  renderer.reset();
  engine::Audio::instance().setBackend(nullptr);
  engine::setUrlOpener(nullptr);
  engine::setHostCallBackend(nullptr);
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
  return status;
}

}  // namespace desktop
