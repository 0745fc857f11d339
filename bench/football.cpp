// The football round's physics step: one frame of the round (the world step, every body's node
// moved, the ball's perspective, the landing and goal tests) against the same Box2D world stepped
// alone, both on a ball kicked at the goal's frame and falling back.

#include <box2d/box2d.h>

#include <cstdio>

#include "bench/bench_clock.h"
#include "game/foundation/game_state.h"
#include "game/sports/football.h"
#include "platform/engine/director.h"
#include "platform/engine/files.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "tests/harness/harness.h"

int main() {
  harness::Harness h;
  engine::setLogToStderr(false);
  engine::Files::instance().setSearchPaths({ZEN_ASSET_PACK_DIR});
  isIphone5 = true;
  engine::Director::instance().runWithScene(Football::createScene());
  h.step();
  auto* football = dynamic_cast<Football*>(
      engine::Director::instance().getRunningScene()->getChildren().front());
  if (!football || !football->getBallBody()) {
    std::fprintf(stderr, "the football round did not open\n");
    return 1;
  }
  b2World* world = football->getWorld();

  // Each flight starts alike: the ball on its spot, kicked up at the crossbar, the high floor off.
  auto kickOff = [&] {
    b2Body* ball = football->getBallBody();
    ball->SetTransform(b2Vec2(512.0f / 32, 165.0f / 32), 0);
    ball->SetLinearVelocity(b2Vec2(4, 40));
    ball->SetAngularVelocity(0);
    ball->SetAwake(true);
    football->getWallB()->SetEnabled(false);
  };
  constexpr int kFlights = 50, kFrames = 120;
  constexpr float kStep = 1.0f / 60;
  double ours = bench::bestOf(5, [&] {
    for (int flight = 0; flight < kFlights; ++flight) {
      kickOff();
      for (int frame = 0; frame < kFrames; ++frame) football->update(kStep);
    }
  });
  double alone = bench::bestOf(5, [&] {
    for (int flight = 0; flight < kFlights; ++flight) {
      kickOff();
      for (int frame = 0; frame < kFrames; ++frame) world->Step(kStep, 10, 10);
    }
  });
  const double frames = kFlights * kFrames;
  std::printf("football frame %.2f us, Box2D step alone %.2f us (%d bodies)\n", ours / frames * 1e6,
              alone / frames * 1e6, world->GetBodyCount());
  bench::printRatio("football_step", ours, alone);
  return 0;
}
