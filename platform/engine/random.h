#pragma once
// The engine's one random service: a 32-bit source, a shared engine for ranges and fractions, and
// the process-wide MT19937 used for list shuffles. A launch draws the first two from the system's
// entropy, so no two launches play alike; seeding makes every draw repeatable. The shuffle engine
// always starts from its standard default seed. All on the frame thread.

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  /// The one random service, made on first use and never destroyed before the process ends.
  static Random& instance();

  /// Reseeds the 32-bit source and the shared engine from `seed`, the shuffle engine from its
  /// standard default seed.
  void seed(uint32_t seed);
  /// The launch state: the 32-bit source and the shared engine from the system's entropy.
  void seedFromSystem();
  /// The fixed state tests start from (as `seed(1)`).
  void reset() { seed(1); }

  /// A raw 32-bit value.
  uint32_t next32();
  /// An integer in [low, high] (the bounds swap when given in the wrong order).
  int range(int low, int high);
  /// A number in [0, 1).
  float fraction();
  /// A number in [low, high).
  float range(float low, float high) { return low + (high - low) * fraction(); }
  /// A number in [-1, 1).
  float minusOneToOne() { return range(-1.0f, 1.0f); }

  /// The MT19937 for std::shuffle over lists, owned by the service.
  std::mt19937& shuffleEngine() { return shuffle_; }

 private:
  Random() { seedFromSystem(); }
  std::minstd_rand source_;
  std::mt19937 shared_;
  std::mt19937 shuffle_;
};

}  // namespace engine
