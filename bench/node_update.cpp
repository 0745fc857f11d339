// The per-frame cost of a 10,000-node scene in a 5-deep tree whose transforms change every frame,
// against a plain loop computing the same world transforms over arrays.

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "bench/bench_clock.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"
#include "tests/harness/harness.h"

namespace {

constexpr int kNodes = 10000;
constexpr int kBranching = 10;
constexpr int kFrames = 200;

// Entry i matches nodes[i]; parent is an index into the same array, and -1 marks the root.
struct Plain {
  float x, y, rotation, scale;
  int parent;
};

// The angle is in degrees: with rotation 90 and scale 1 the first four values come to 0, -1, 1, 0,
// apart from rounding.
engine::AffineTransform local(const Plain& p) {
  double r = p.rotation * std::numbers::pi / 180.0;
  float c = static_cast<float>(std::cos(r)), s = static_cast<float>(std::sin(r));
  return {c * p.scale, -s * p.scale, s * p.scale, c * p.scale, p.x, p.y};
}

}  // namespace

int main() {
  harness::Harness h;
  engine::RefPtr<engine::Scene> scene(engine::Scene::create());
  std::vector<engine::Node*> nodes{scene.get()};
  std::vector<Plain> plain{{0, 0, 0, 1, -1}};
  // Fills the tree level by level, so node i hangs from node (i - 1) / 10. The levels hold 1, 10,
  // 100, 1000 and the remaining 8889 nodes.
  for (size_t parent = 0; nodes.size() < kNodes; ++parent) {
    for (int k = 0; k < kBranching && nodes.size() < kNodes; ++k) {
      engine::Node* n = engine::Node::create();
      n->setPosition(static_cast<float>(k), 1);
      nodes[parent]->addChild(n);
      nodes.push_back(n);
      plain.push_back({static_cast<float>(k), 1, 0, 1, static_cast<int>(parent)});
    }
  }
  // Shared by both measurements and never reset, so each frame sets a new rotation.
  double angle = 0;
  double ours = bench::bestOf(5, [&] {
    for (int f = 0; f < kFrames; ++f) {
      angle += 0.5;
      for (engine::Node* n : nodes) n->setRotation(static_cast<float>(angle));
      scene->visit(nullptr, engine::AffineTransform::identity(), 1);
    }
  });
  std::vector<engine::AffineTransform> world(plain.size());
  float sink = 0;
  double reference = bench::bestOf(5, [&] {
    for (int f = 0; f < kFrames; ++f) {
      angle += 0.5;
      for (auto& p : plain) p.rotation = static_cast<float>(angle);
      // Parents come before their children in the array, so world[parent] already holds this
      // frame's value.
      for (size_t i = 0; i < plain.size(); ++i) {
        world[i] = plain[i].parent < 0 ? local(plain[i]) : world[plain[i].parent] * local(plain[i]);
      }
      // Reading a result keeps the loop from being optimised away; the printed sink * 0 adds only
      // a zero.
      sink += world.back().tx;
    }
  });
  std::printf("node_update: %.1f us per frame (plain %.1f us) %g\n", ours / kFrames * 1e6,
              reference / kFrames * 1e6, sink * 0);
  bench::printRatio("node_update", ours, reference);
  return 0;
}
