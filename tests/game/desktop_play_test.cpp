// The game in the desktop host as a player meets it: the title drawn true to shape in windows of
// other shapes, with the mouse landing where the picture shows; the title's back key closing the
// game, in a window and in a scripted headless run.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "app/contest.h"
#include "game/foundation/game_state.h"
#include "game/shell/main_screen.h"
#include "platform/desktop/frame_clock.h"
#include "platform/desktop/game_entry.h"
#include "platform/desktop/host.h"
#include "platform/engine/director.h"
#include "platform/engine/renderer.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite.h"
#include "platform/engine/texture.h"
#include "platform/engine/texture_cache.h"
#include "platform/engine/view.h"
#include "tests/game/pixel_probes.h"

namespace {

engine::Director& director() {
  return engine::Director::instance();
}

MainScreen* title() {
  engine::Scene* scene = director().getRunningScene();
  if (!scene || scene->isTransition() || scene->getChildren().empty()) return nullptr;
  return dynamic_cast<MainScreen*>(scene->getChildren().front());
}

// The host's only window.
SDL_Window* hostWindow() {
  for (Uint32 id = 1; id < 64; ++id) {
    if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
  }
  return nullptr;
}

class DesktopPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    dir_ =
        std::filesystem::temp_directory_path() / ("zen_desktop_play_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    // The test programs do not lie beside the pack as the game does.
    options_.assetsDir = ZEN_ASSET_PACK_DIR;
    options_.dataDir = (dir_ / "data").string();
    options_.traceFile = (dir_ / "trace.txt").string();
  }
  void TearDown() override {
    desktop::setLibraryLoadHandler(nullptr);
    std::filesystem::remove_all(dir_);
  }

  /// Runs the game in the host; `driver` runs at the end of every frame's updates.
  int run(std::function<void()> driver) {
    desktop::setLibraryLoadHandler([driver] {
      ContestLibraryLoaded();
      static int target;
      director().getScheduler().schedule([driver](float) { driver(); }, &target, "test driver", 0,
                                         engine::Scheduler::kRepeatForever, 0);
    });
    return desktop::runHost(options_);
  }

  std::string trace() const {
    std::ifstream in(options_.traceFile);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static std::string lastLine(const std::string& text) {
    size_t end = text.find_last_not_of('\n');
    size_t start = text.rfind('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1, end - start);
  }

  std::filesystem::path dir_;
  desktop::Options options_;
};

struct Shape {
  const char* name;
  std::optional<SDL_Point> frame;  // none: the default window
  std::optional<SDL_Point> resize;
  SDL_Rect box;  // where the frame must show in the window
};

void PrintTo(const Shape& shape, std::ostream* out) {
  *out << shape.name;
}

class LetterboxTest : public DesktopPlayTest, public ::testing::WithParamInterface<Shape> {};

// A pixel of the window's last picture as 0xRRGGBB.
Uint32 windowPixel(SDL_Window* window, int x, int y) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return 0xdeadbeef;
  Uint32 pixel = 0;
  SDL_LockSurface(surface);
  std::memcpy(&pixel,
              static_cast<const Uint8*>(surface->pixels) + y * surface->pitch +
                  x * surface->format->BytesPerPixel,
              surface->format->BytesPerPixel);
  SDL_UnlockSurface(surface);
  Uint8 r = 0, g = 0, b = 0;
  SDL_GetRGB(pixel, surface->format, &r, &g, &b);
  return Uint32(r) << 16 | Uint32(g) << 8 | b;
}

TEST_P(LetterboxTest, TheTitleKeepsItsShapeAndAClickOnPlayLandsOnIt) {
  const Shape& shape = GetParam();
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  options_.headless = false;
  options_.seconds = 1.2;
  if (shape.frame) {
    options_.windowGiven = true;
    options_.windowWidth = shape.frame->x;
    options_.windowHeight = shape.frame->y;
  }
  enum { kWaitForTitle, kLook, kClicked, kDone } state = kWaitForTitle;
  SDL_Point window{};
  Uint32 band = 0, picture = 0;
  double lookFrom = 0;
  run([&] {
    SDL_Window* sdlWindow = hostWindow();
    if (!sdlWindow || state == kDone) return;
    if (state == kClicked) {
      // The click has been handled: nothing more to see.
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
      state = kDone;
      return;
    }
    MainScreen* screen = title();
    if (state == kWaitForTitle) {
      if (!screen) return;
      if (shape.resize) SDL_SetWindowSize(sdlWindow, shape.resize->x, shape.resize->y);
      state = kLook;
      lookFrom = desktop::frameClock().now();
      return;
    }
    // A window may keep its last frame up while pictures decode: past that, and a frame more,
    // a frame has been drawn.
    if (desktop::frameClock().now() - lookFrom < engine::Renderer::kLongestHold + 2.0 / 60) return;
    // A frame has been drawn at the window's size: look at it, then click where Play shows.
    SDL_GetWindowSize(sdlWindow, &window.x, &window.y);
    const SDL_Rect& box = shape.box;
    band = box.x > 0 ? windowPixel(sdlWindow, box.x / 2, window.y / 2)
                     : windowPixel(sdlWindow, window.x / 2, box.y / 2);
    engine::Sprite* play = screen->getPlayButton();
    engine::Vec2 design = play->getParent()->convertToWorldSpace(play->getPosition());
    engine::Vec2 frame = director().convertToUI(design);
    engine::Size frameSize = director().getView()->getFrameSize();
    int x = box.x + static_cast<int>(frame.x * box.w / frameSize.width);
    int y = box.y + static_cast<int>(frame.y * box.h / frameSize.height);
    picture = windowPixel(sdlWindow, x, y);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event event{};
      event.type = type;
      event.button.windowID = SDL_GetWindowID(sdlWindow);
      event.button.button = SDL_BUTTON_LEFT;
      event.button.x = x;
      event.button.y = y;
      SDL_PushEvent(&event);
    }
    state = kClicked;
  });
  ASSERT_EQ(state, kDone) << "the title never showed";
  EXPECT_EQ(window.x, shape.resize ? shape.resize->x : shape.box.w);
  EXPECT_EQ(band, 0u) << "the band is not black";
  EXPECT_NE(picture, 0u) << "nothing drawn where Play shows";
  // Play took the click: its burst's sound, then the way on to character selection.
  std::string text = trace();
  EXPECT_NE(text.find(" sound ToolApplyParticle.mp3 "), std::string::npos) << text;
}

// The frame is 5:3: the dummy display's 1024x768 room gives a 1020x612 window without --window.
INSTANTIATE_TEST_SUITE_P(
    Shapes, LetterboxTest,
    ::testing::Values(Shape{"default", {}, {}, {0, 0, 1020, 612}},
                      Shape{
                          "wide", SDL_Point{1280, 768}, SDL_Point{1600, 768}, {160, 0, 1280, 768}},
                      Shape{"tall", SDL_Point{1280, 768}, SDL_Point{800, 900}, {0, 210, 800, 480}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesktopPlayTest, EscapeOnTheTitleClosesTheWindow) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  options_.headless = false;
  options_.windowGiven = true;  // a small frame draws quickly
  options_.windowWidth = 320;
  options_.windowHeight = 192;
  options_.seconds = 5;
  bool pressed = false;
  ASSERT_EQ(run([&] {
              if (pressed || !title() || director().getTotalTime() < 1.55) return;
              for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
                SDL_Event event{};
                event.type = type;
                event.key.keysym.sym = SDLK_ESCAPE;
                SDL_PushEvent(&event);
              }
              pressed = true;
            }),
            0);
  std::string text = trace();
  EXPECT_NE(text.find(" host AppActivity.getInstance ()V\n"), std::string::npos) << text;
  std::string last = lastLine(text);
  EXPECT_NE(last.find(" log desktop host: the game leaves; closing"), std::string::npos) << last;
  // The title takes the back key a second after it shows, at 1.5 s.
  EXPECT_LT(std::stod(last), 1.6) << "the run went on after the back key";
}

TEST_F(DesktopPlayTest, TheBackKeyOnTheTitleEndsAScriptedHeadlessRun) {
  options_.headless = true;
  options_.scriptFile = (dir_ / "back.txt").string();
  // The title takes the back key a second after it shows, at 1.5 s.
  std::ofstream(options_.scriptFile) << "2.0 back\n3.0 tap 533 258\n";
  ASSERT_EQ(run([] {}), 0);
  std::string text = trace();
  std::string last = lastLine(text);
  EXPECT_EQ(last.rfind("2.000 log desktop host: the game leaves; closing", 0), 0u) << text;
  EXPECT_NE(text.find("2.000 host AppActivity.getInstance ()V\n"), std::string::npos) << text;
}

TEST_F(DesktopPlayTest, TheSplashFillsPortraitAndLandscapeFrames) {
  struct Case {
    int width, height;
  } cases[] = {{768, 1024}, {1280, 768}};
  for (const Case& c : cases) {
    options_.headless = true;
    options_.windowGiven = true;
    options_.windowWidth = c.width;
    options_.windowHeight = c.height;
    options_.seconds = 0.3;
    options_.scriptFile = (dir_ / "splash.txt").string();
    std::string shot = (dir_ / "splash.png").string();
    std::ofstream(options_.scriptFile) << "0.2 screenshot " << shot << "\n";
    ASSERT_EQ(run([] {}), 0);
    engine::Texture* picture = engine::Texture::createFromFile(shot);
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->getPixelsWide(), c.width);
    // No black band at any edge of the frame.
    for (int x : {0, c.width / 2, c.width - 1}) {
      for (int y : {0, c.height / 2, c.height - 1}) {
        EXPECT_NE(picture->pixelAt(x, y) >> 8, 0u)
            << c.width << "x" << c.height << " at " << x << "," << y;
      }
    }
    engine::TextureCache::instance().removeAllTextures();
  }
}

// The program itself, as the command line runs it: a headless run's closing picture is the title
// the game shows then, at the frame's size.
TEST(ZentavoProgram, AHeadlessRunWritesThePictureOfTheTitle) {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("zen_program_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::string shot = (dir / "end.png").string();
  std::string command = std::string("SDL_VIDEODRIVER=dummy '") + ZEN_ZENTAVO +
                        "' --headless --seconds 2 --data-dir '" + (dir / "data").string() +
                        "' --screenshot '" + shot + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  engine::Texture* picture = engine::Texture::createFromFile(shot);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->getPixelsWide(), 1280);
  EXPECT_EQ(picture->getPixelsHigh(), 768);
  struct Probe {
    const char* what;
    int x, y;
    Rgb colour;
  } probes[] = {
      {"the red of Play", 575, 520, {224, 80, 58}},
      {"the golden name board", 800, 200, {243, 193, 80}},
      {"the blue music switch", 40, 100, {96, 166, 230}},
      {"the green voice switch", 40, 235, {58, 176, 112}},
  };
  for (const Probe& probe : probes) {
    uint32_t rgb = picture->pixelAt(probe.x, probe.y) >> 8;
    engine::Color4B seen{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                         static_cast<uint8_t>(rgb), 255};
    EXPECT_TRUE(Near(seen, probe.colour)) << probe.what;
  }
  engine::TextureCache::instance().removeAllTextures();
  std::filesystem::remove_all(dir);
}

}  // namespace
