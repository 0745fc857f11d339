#pragma once
// Seeded random input for a whole game on the harness: taps, tap bursts, drags short and long,
// moves and ups with no touch down, a touch left down, a second finger's touches over the first
// one's, cancelled touches and back keys, at random points and with random frames between them.
// A share of the points are aimed (with jitter) at points a player is known to tap, so the input
// gets past the screens that wait for the right tap.

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/application.h"
#include "platform/engine/geometry.h"
#include "tests/harness/harness.h"

namespace storm {

class RandomInput {
 public:
  /// Input on `harness` for `app` (sent to the background and back) from `seed`, aimed at
  /// `aimed` (may be empty); every frame is stepped through `step`, which the caller uses to
  /// check each frame.
  RandomInput(harness::Harness& harness, engine::Application& app, uint64_t seed,
              std::vector<engine::Vec2> aimed, std::function<void()> step);

  /// Delivers one gesture, then steps its random number of frames (none at times).
  void playOne();
  /// Lifts a finger left down, where it was, as a player's last touch ends.
  void lift();

  /// What the last gesture was, for a failure's message ("drag (10.0,20.0)->(30.0,40.0) 12").
  const std::string& lastGesture() const { return last_; }
  /// Touch calls (down, move, up, cancel) and back keys delivered so far.
  uint64_t deliveries() const { return deliveries_; }

 private:
  engine::Vec2 point();
  engine::Vec2 jittered(engine::Vec2 at, float spread);
  int frames();
  void wait(int frames);
  void down(engine::Vec2 at);
  void move(engine::Vec2 at);
  void up(engine::Vec2 at);
  void back();
  void tap(engine::Vec2 at);
  void drag(engine::Vec2 from, engine::Vec2 to, int moves, int framesPerMove);
  void twoFingers();
  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

  harness::Harness& h_;
  engine::Application& app_;
  std::mt19937_64 rng_;
  std::vector<engine::Vec2> aimed_;
  std::function<void()> step_;
  engine::Vec2 lastPoint_;
  std::string last_;
  uint64_t deliveries_ = 0;
};

}  // namespace storm
