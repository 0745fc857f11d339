// The cost of drawing 2,000 sprites through the engine (tree walk, transforms, ordering,
// batching) against the same triangles submitted straight to SDL_RenderGeometry, both on SDL's
// offscreen software target, taking turns.

#include <SDL2/SDL.h>

#include <cstdio>
#include <vector>

#include "bench/bench_clock.h"
#include "platform/engine/renderer.h"
#include "platform/engine/scene.h"
#include "platform/engine/sdl_render_backend.h"
#include "platform/engine/sprite.h"
#include "tests/harness/harness.h"

namespace {
constexpr int kSprites = 2000;
constexpr int kFrames = 30;
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kPicture = 24;
}  // namespace

int main() {
  harness::Harness h;
  // A small opaque picture, four bytes a pixel; only red varies, so each texel's alpha is 255 and
  // translucency comes from the sprites' opacity alone.
  std::vector<uint8_t> pixels(kPicture * kPicture * 4);
  for (size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = static_cast<uint8_t>(i % 251);
    pixels[i + 1] = 120;
    pixels[i + 2] = 200;
    pixels[i + 3] = 255;
  }
  engine::RefPtr<engine::Texture> texture(
      engine::Texture::createWithPixels(kPicture, kPicture, pixels));

  auto backend = engine::SdlRenderBackend::createOffscreen(kWidth, kHeight);
  if (!backend) return 1;
  // Taken before the move below empties `backend`; the renderer owns the object from then on, so
  // this pointer is good only while `renderer` lives.
  engine::SdlRenderBackend* sdl = backend.get();
  engine::Renderer renderer(std::move(backend));
  engine::RefPtr<engine::Scene> scene(engine::Scene::create());
  for (int i = 0; i < kSprites; ++i) {
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture.get());
    // Wrapping the multiples scatters the sprites over the target: sprite 100 lands at 3700 % 1024
    // = 628 and 5300 % 768 = 692.
    sprite->setPosition(static_cast<float>((i * 37) % kWidth),
                        static_cast<float>((i * 53) % kHeight));
    sprite->setRotation(static_cast<float>(i % 90));
    // Runs from 128 to 255, so it fits the byte and nearly every sprite has to be blended.
    sprite->setOpacity(static_cast<uint8_t>(128 + i % 128));
    scene->addChild(sprite);
  }
  engine::Size design(kWidth, kHeight);

  // The same triangles, collected once and submitted in one call per frame.
  struct Collector : engine::RenderBackend {
    std::vector<SDL_Vertex> vertices;
    void setDesignSize(engine::Size) override {}
    void clear(engine::Color4B) override {}
    // Texture and blend function are dropped, which works only because all sprites share one
    // texture and the replay sets one blend mode.
    void drawTriangles(const engine::Texture*, engine::BlendFunc, const engine::Vertex* v,
                       size_t count) override {
      for (size_t i = 0; i < count; ++i) {
        // SDL counts y downwards from the top, so the height is mirrored: 700 becomes 68.
        vertices.push_back({{v[i].position.x, kHeight - v[i].position.y},
                            {v[i].color.r, v[i].color.g, v[i].color.b, v[i].color.a},
                            {v[i].uv.x, v[i].uv.y}});
      }
    }
    void present() override {}
  };
  auto collector = std::make_unique<Collector>();
  Collector* triangles = collector.get();
  engine::Renderer collecting(std::move(collector));
  // Rendered just once: the collector appends and never clears, so a second pass would double the
  // reference's triangles.
  collecting.render(scene.get(), design);
  SDL_Renderer* raw = sdl->sdlRenderer();
  SDL_Texture* rawTexture = texture->sdlTexture(raw);
  auto reference = [&] {
    for (int f = 0; f < kFrames; ++f) {
      // State is set again each frame because the engine draws through this same SDL renderer
      // between rounds.
      SDL_SetRenderDrawBlendMode(raw, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(raw, 0, 0, 0, 255);
      SDL_RenderClear(raw);
      SDL_SetTextureBlendMode(rawTexture, SDL_BLENDMODE_BLEND);
      // Without an index list, each three consecutive vertices make one triangle.
      SDL_RenderGeometry(raw, rawTexture, triangles->vertices.data(),
                         static_cast<int>(triangles->vertices.size()), nullptr, 0);
      // SDL may queue draw commands; flushing makes the rasterising happen inside the timed run.
      SDL_RenderFlush(raw);
    }
  };
  auto ours = [&] {
    for (int f = 0; f < kFrames; ++f) renderer.render(scene.get(), design);
  };
  bench::Pair best = bench::interleaved(5, ours, reference);
  // Each timing covers kFrames frames, so 0.06 s prints as 2 ms.
  std::printf("draw: %.2f ms per frame (straight to SDL %.2f ms), %zu triangles\n",
              best.ours / kFrames * 1e3, best.reference / kFrames * 1e3,
              triangles->vertices.size() / 3);
  bench::printRatio("draw", best.ours, best.reference);
  return 0;
}
