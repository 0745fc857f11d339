// The per-frame cost of 10,000 nodes each running a sequence of a move, a scale, a fade and an
// eased move, against a plain loop interpolating the same values over arrays.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "bench/bench_clock.h"
#include "platform/engine/actions.h"
#include "platform/engine/director.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"
#include "tests/harness/harness.h"

namespace {

constexpr int kNodes = 10000;
constexpr int kFrames = 600;
constexpr int kRounds = 15;
constexpr float kDt = 1.0f / 60;
constexpr float kStep = 2.5f;  // seconds per step of the sequence

// Each node gets its own targets so no two run the same numbers.
engine::Vec2 moveTarget(int i) {
  return {static_cast<float>(i % 100) * 10, static_cast<float>(i / 100) * 7};
}
float scaleTarget(int i) {
  return 0.5f + static_cast<float>(i % 7) * 0.25f;
}
uint8_t fadeTarget(int i) {
  return static_cast<uint8_t>(i % 256);
}
engine::Vec2 easedOffset(int i) {
  return {static_cast<float>(i % 13) - 6, 40};
}

struct Plain {
  float x, y, scale;
  uint8_t opacity;
  float fromX, fromY, fromScale, fromOpacity;
  double elapsed;
  int phase;
};

}  // namespace

int main() {
  using namespace engine;
  harness::Harness h;
  Scene* scene = Scene::create();
  Director::instance().runWithScene(scene);
  h.step();
  std::vector<Node*> nodes;
  for (int i = 0; i < kNodes; ++i) {
    Node* node = Node::create();
    scene->addChild(node);
    nodes.push_back(node);
  }
  ActionManager& manager = Director::instance().getActionManager();

  // The plain loop keeps each node's own clock and step, as a game without actions would: no
  // work is shared between nodes, just as the engine shares none.
  std::vector<Plain> plain(kNodes);
  auto finish = [&](Plain& p, int i) {
    if (p.phase == 0) {
      p.x = moveTarget(i).x;
      p.y = moveTarget(i).y;
    } else if (p.phase == 1) {
      p.scale = scaleTarget(i);
    } else if (p.phase == 2) {
      p.opacity = fadeTarget(i);
    }
    p.fromX = p.x;
    p.fromY = p.y;
    p.fromScale = p.scale;
    p.fromOpacity = p.opacity;
  };
  auto runPlain = [&] {
    for (int f = 0; f < kFrames; ++f) {
      for (int i = 0; i < kNodes; ++i) {
        Plain& p = plain[i];
        p.elapsed += kDt;
        int now = std::min(3, static_cast<int>((p.elapsed + 1e-6) / kStep));
        while (p.phase < now) {
          finish(p, i);
          ++p.phase;
        }
        double local = (p.elapsed - p.phase * kStep) / kStep;
        float t = local >= 1 - 1e-6 ? 1.0f : static_cast<float>(local);
        if (p.phase == 0) {
          Vec2 to = moveTarget(i);
          p.x = t == 1 ? to.x : p.fromX + (to.x - p.fromX) * t;
          p.y = t == 1 ? to.y : p.fromY + (to.y - p.fromY) * t;
        } else if (p.phase == 1) {
          p.scale = t == 1 ? scaleTarget(i) : p.fromScale + (scaleTarget(i) - p.fromScale) * t;
        } else if (p.phase == 2) {
          p.opacity =
              static_cast<uint8_t>(std::round(p.fromOpacity + (fadeTarget(i) - p.fromOpacity) * t));
        } else {
          float eased = -0.5f * (std::cos(std::numbers::pi_v<float> * t) - 1);
          Vec2 by = easedOffset(i);
          p.x = p.fromX + by.x * eased;
          p.y = p.fromY + by.y * eased;
        }
      }
    }
  };

  // Rounds alternate between the two so that both see the same machine load.
  double ours = 1e30, reference = 1e30;
  for (int round = 0; round < kRounds; ++round) {
    for (int i = 0; i < kNodes; ++i) {
      nodes[i]->setPosition(0, 0);
      nodes[i]->setScale(1);
      nodes[i]->setOpacity(255);
      nodes[i]->runAction(Sequence::create(
          {MoveTo::create(kStep, moveTarget(i)), ScaleTo::create(kStep, scaleTarget(i)),
           FadeTo::create(kStep, fadeTarget(i)),
           EaseSineInOut::create(MoveBy::create(kStep, easedOffset(i)))}));
    }
    AutoreleasePool::drain();
    ours = std::min(ours, bench::secondsFor([&] {
                      for (int f = 0; f < kFrames; ++f) manager.update(kDt);
                    }));
    for (auto& p : plain) p = {0, 0, 1, 255, 0, 0, 1, 255, 0, 0};
    reference = std::min(reference, bench::secondsFor(runPlain));
  }

  // Both must end in the same place.
  int mismatches = 0;
  for (int i = 0; i < kNodes; ++i) {
    const Node* n = nodes[i];
    if (std::fabs(n->getPositionX() - plain[i].x) > 1e-2f ||
        std::fabs(n->getPositionY() - plain[i].y) > 1e-2f ||
        std::fabs(n->getScale() - plain[i].scale) > 1e-5f || n->getOpacity() != plain[i].opacity) {
      ++mismatches;
    }
  }
  std::printf("actions: %.1f us per frame (plain %.1f us), %d mismatches\n", ours / kFrames * 1e6,
              reference / kFrames * 1e6, mismatches);
  bench::printRatio("actions", ours, reference);
  return mismatches == 0 ? 0 : 1;
}
