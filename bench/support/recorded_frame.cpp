/*
 * Captures the running scene's draw calls once, then replays them through two offscreen back ends,
 * so the timings cover drawing and not the scene's own work. The reference side's vertices and
 * textures are converted before its clock starts, while the pixman side takes the recorded draws
 * as they are. Each side reports its best round, in seconds.
 */
#include "bench/support/recorded_frame.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/engine/director.h"
#include "platform/engine/pixman_backend.h"
#include "platform/engine/renderer.h"
#include "platform/engine/sdl_render_backend.h"

namespace bench {
namespace {

// Every blend other than additive is drawn as SDL's ordinary alpha blending.
SDL_BlendMode sdlBlend(engine::BlendFunc blend) {
  if (blend == engine::BlendFunc::additive()) return SDL_BLENDMODE_ADD;
  return SDL_BLENDMODE_BLEND;
}

}  // namespace

RecordedFrame recordFrame(const std::string& name) {
  RecordedFrame frame{name, engine::Director::instance().getWinSize(), {}, {}};
  engine::Renderer capture(std::make_unique<harness::CaptureBackend>(&frame.draws));
  capture.render(engine::Director::instance().getRunningScene(), frame.design);
  for (const auto& draw : frame.draws) {
    // Untextured draws add nothing here, and a texture shared by several draws is listed once for
    // each.
    if (draw.texture) {
      frame.textures.emplace_back(const_cast<engine::Texture*>(draw.texture));
    }
  }
  return frame;
}

Pair compareFrame(const RecordedFrame& before, const RecordedFrame& frame, int rounds) {
  auto pixman = engine::PixmanBackend::createOffscreen(kFrameWidth, kFrameHeight);
  auto sdl = engine::SdlRenderBackend::createOffscreen(kFrameWidth, kFrameHeight);
  // Without both back ends nothing is timed; the zero pair can never win a search for the largest
  // time.
  if (!pixman || !sdl) return {0, 0};
  SDL_Renderer* raw = sdl->sdlRenderer();
  // The reference's input made beforehand: SDL vertices in pixels and SDL's copy of each texture.
  struct Batch {
    SDL_Texture* texture;
    SDL_BlendMode blend;
    std::vector<SDL_Vertex> vertices;
  };
  std::vector<Batch> batches;
  float sx = kFrameWidth / frame.design.width, sy = kFrameHeight / frame.design.height;
  for (const auto& draw : frame.draws) {
    Batch batch{draw.texture ? sdl->copyOf(*draw.texture) : nullptr, sdlBlend(draw.blend), {}};
    for (const engine::Vertex& v : draw.vertices) {
      // Recorded y runs up from the bottom and SDL's down from the top: at scale 1 in a
      // 768-pixel-high frame, y 100 becomes 668.
      batch.vertices.push_back({{v.position.x * sx, kFrameHeight - v.position.y * sy},
                                {v.color.r, v.color.g, v.color.b, v.color.a},
                                {v.uv.x, v.uv.y}});
    }
    batches.push_back(std::move(batch));
  }
  auto draw = [&](const RecordedFrame& shown) {
    pixman->setDesignSize(shown.design);
    pixman->clear({0, 0, 0, 255});
    for (const auto& d : shown.draws) {
      pixman->drawTriangles(d.texture, d.blend, d.vertices.data(), d.vertices.size());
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
        // Geometry without a texture takes its blend mode from the renderer instead.
        SDL_SetRenderDrawBlendMode(raw, batch.blend);
      }
      SDL_RenderGeometry(raw, batch.texture, batch.vertices.data(),
                         static_cast<int>(batch.vertices.size()), nullptr, 0);
    }
    // SDL can queue draw commands, so the flush makes their execution count in the timed call.
    SDL_RenderFlush(raw);
  };
  Pair best{1e30, 1e30};
  for (int i = 0; i < rounds; ++i) {
    // What our back end keeps from one frame to the next is what the frame before left it.
    draw(before);
    best.ours = std::min(best.ours, secondsFor([&] { draw(frame); }));
    // Both sides run in every round, so a slow spell of the machine tends to touch both.
    best.reference = std::min(best.reference, secondsFor(reference));
  }
  return best;
}

void printFrame(const RecordedFrame& frame, const Pair& best) {
  size_t triangles = 0;
  // Vertices come in threes, unindexed: 12 of them make 4 triangles.
  for (const auto& draw : frame.draws) triangles += draw.vertices.size() / 3;
  std::printf("frame %s: %.2f ms (straight to SDL %.2f ms), %zu batches, %zu triangles\n",
              frame.name.c_str(), best.ours * 1e3, best.reference * 1e3, frame.draws.size(),
              triangles);
}

}  // namespace bench
