// The cost of drawing 2,000 sprites through the engine (tree walk, transforms, ordering,
// batching) against the same triangles handed straight to the back end in one call, both on the
// game's own software back end (pixman) into an offscreen picture, taking turns.

#include <cstdio>
#include <vector>

#include "bench/bench_clock.h"
#include "platform/engine/pixman_backend.h"
#include "platform/engine/renderer.h"
#include "platform/engine/scene.h"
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
  std::vector<uint8_t> pixels(kPicture * kPicture * 4);
  for (size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = static_cast<uint8_t>(i % 251);
    pixels[i + 1] = 120;
    pixels[i + 2] = 200;
    pixels[i + 3] = 255;
  }
  engine::RefPtr<engine::Texture> texture(
      engine::Texture::createWithPixels(kPicture, kPicture, pixels));

  auto backend = engine::PixmanBackend::createOffscreen(kWidth, kHeight);
  auto straight = engine::PixmanBackend::createOffscreen(kWidth, kHeight);
  if (!backend || !straight) return 1;
  engine::Renderer renderer(std::move(backend));
  engine::RefPtr<engine::Scene> scene(engine::Scene::create());
  for (int i = 0; i < kSprites; ++i) {
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture.get());
    sprite->setPosition(static_cast<float>((i * 37) % kWidth),
                        static_cast<float>((i * 53) % kHeight));
    sprite->setRotation(static_cast<float>(i % 90));
    sprite->setOpacity(static_cast<uint8_t>(128 + i % 128));
    scene->addChild(sprite);
  }
  engine::Size design(kWidth, kHeight);

  // The same triangles, collected once and handed over in one call per frame.
  struct Collector : engine::RenderBackend {
    std::vector<engine::Vertex> vertices;
    void setDesignSize(engine::Size) override {}
    void clear(engine::Color4B) override {}
    void drawTriangles(const engine::Texture*, engine::BlendFunc, const engine::Vertex* v,
                       size_t count) override {
      vertices.insert(vertices.end(), v, v + count);
    }
    void present() override {}
  };
  auto collector = std::make_unique<Collector>();
  Collector* triangles = collector.get();
  engine::Renderer collecting(std::move(collector));
  collecting.render(scene.get(), design);
  auto reference = [&] {
    for (int f = 0; f < kFrames; ++f) {
      straight->setDesignSize(design);
      straight->clear({0, 0, 0, 255});
      straight->drawTriangles(texture.get(), engine::BlendFunc(),  // a sprite's own
                              triangles->vertices.data(), triangles->vertices.size());
      straight->present();
    }
  };
  auto ours = [&] {
    for (int f = 0; f < kFrames; ++f) renderer.render(scene.get(), design);
  };
  bench::Pair best = bench::interleaved(5, ours, reference);
  std::printf("draw: %.2f ms per frame (straight to the back end %.2f ms), %zu triangles\n",
              best.ours / kFrames * 1e3, best.reference / kFrames * 1e3,
              triangles->vertices.size() / 3);
  bench::printRatio("draw", best.ours, best.reference);
  return 0;
}
