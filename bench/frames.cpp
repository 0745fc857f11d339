// Real frames of the shell (the title, the round fade on its way to character selection, the
// introduction card, the level map) recorded on the harness, then drawn by the pixman back end
// against the same triangles sent straight to SDL_RenderGeometry on SDL's software renderer,
// taking turns. Also the memory the game holds on each screen and at most during the fade, with
// every frame drawn as a window draws it.

#include <SDL2/SDL.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "platform/engine/director.h"
#include "platform/engine/log.h"
#include "platform/engine/pixman_backend.h"
#include "platform/engine/renderer.h"
#include "platform/engine/sdl_render_backend.h"
#include "tests/harness/capture_backend.h"
#include "tests/harness/harness.h"
#include "tests/harness/shell_tour.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kRounds = 7;

// A field of /proc/self/status in megabytes ("VmRSS", "VmHWM").
double megabytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::stod(line.substr(line.find(':') + 1)) / 1024.0;
  }
  return 0;
}

// Starts a new peak for VmHWM.
void resetPeak() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

struct Recorded {
  std::string name;
  engine::Size design;
  std::vector<harness::CapturedTriangles> draws;
  std::vector<engine::RefPtr<engine::Texture>> textures;  // alive after the scene has gone
};

Recorded record(const std::string& name) {
  Recorded frame{name, engine::Director::instance().getWinSize(), {}, {}};
  engine::Renderer capture(std::make_unique<harness::CaptureBackend>(&frame.draws));
  capture.render(engine::Director::instance().getRunningScene(), frame.design);
  for (const auto& draw : frame.draws) {
    if (draw.texture) {
      frame.textures.emplace_back(const_cast<engine::Texture*>(draw.texture));
    }
  }
  std::printf("memory %s_resident_mb %.1f\n", name.c_str(), megabytes("VmRSS"));
  return frame;
}

SDL_BlendMode sdlBlend(engine::BlendFunc blend) {
  if (blend == engine::BlendFunc::additive()) return SDL_BLENDMODE_ADD;
  return SDL_BLENDMODE_BLEND;
}

void compare(const Recorded& frame) {
  auto pixman = engine::PixmanBackend::createOffscreen(kWidth, kHeight);
  auto sdl = engine::SdlRenderBackend::createOffscreen(kWidth, kHeight);
  if (!pixman || !sdl) return;
  SDL_Renderer* raw = sdl->sdlRenderer();
  // The reference's input made beforehand: SDL vertices in pixels and SDL's copy of each texture.
  struct Batch {
    SDL_Texture* texture;
    SDL_BlendMode blend;
    std::vector<SDL_Vertex> vertices;
  };
  std::vector<Batch> batches;
  float sx = kWidth / frame.design.width, sy = kHeight / frame.design.height;
  size_t triangles = 0;
  for (const auto& draw : frame.draws) {
    Batch batch{draw.texture ? draw.texture->sdlTexture(raw) : nullptr, sdlBlend(draw.blend), {}};
    for (const engine::Vertex& v : draw.vertices) {
      batch.vertices.push_back({{v.position.x * sx, kHeight - v.position.y * sy},
                                {v.color.r, v.color.g, v.color.b, v.color.a},
                                {v.uv.x, v.uv.y}});
    }
    triangles += draw.vertices.size() / 3;
    batches.push_back(std::move(batch));
  }
  auto ours = [&] {
    pixman->setDesignSize(frame.design);
    pixman->clear({0, 0, 0, 255});
    for (const auto& draw : frame.draws) {
      pixman->drawTriangles(draw.texture, draw.blend, draw.vertices.data(), draw.vertices.size());
    }
    pixman->present();
  };
  auto reference = [&] {
    SDL_SetRenderDrawBlendMode(raw, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(raw, 0, 0, 0, 255);
    SDL_RenderClear(raw);
    for (const Batch& batch : batches) {
      if (batch.texture) {
        SDL_SetTextureBlendMode(batch.texture, batch.blend);
      } else {
        SDL_SetRenderDrawBlendMode(raw, batch.blend);
      }
      SDL_RenderGeometry(raw, batch.texture, batch.vertices.data(),
                         static_cast<int>(batch.vertices.size()), nullptr, 0);
    }
    SDL_RenderFlush(raw);
  };
  bench::Pair best = bench::interleaved(kRounds, ours, reference);
  std::printf("frame %s: %.2f ms (straight to SDL %.2f ms), %zu batches, %zu triangles\n",
              frame.name.c_str(), best.ours * 1e3, best.reference * 1e3, frame.draws.size(),
              triangles);
  bench::printRatio(("frame_" + frame.name).c_str(), best.ours, best.reference);
}

}  // namespace

int main() {
  harness::Harness h;
  engine::setLogToStderr(false);
  harness::ShellTour tour(h, ZEN_ASSET_PACK_DIR);
  // Every frame drawn in software, as into a window without OpenGL.
  engine::Renderer window(engine::PixmanBackend::createOffscreen(kWidth, kHeight));
  engine::Director::instance().setDrawer([&](engine::Scene* scene) {
    window.render(scene, engine::Director::instance().getWinSize());
  });

  std::vector<Recorded> frames;
  if (!tour.title()) return 1;
  frames.push_back(record("title"));
  resetPeak();
  if (!tour.transition(0.1)) return 1;
  frames.push_back(record("transition"));
  if (!tour.card()) return 1;  // the rest of the fade is played on the way
  std::printf("memory transition_peak_mb %.1f\n", megabytes("VmHWM"));
  frames.push_back(record("card"));
  if (!tour.map()) return 1;
  frames.push_back(record("map"));
  engine::Director::instance().setDrawer(nullptr);

  for (const Recorded& frame : frames) compare(frame);
  return 0;
}
