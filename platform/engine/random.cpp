/*
 * Three generators advance separately, so a draw from one never shifts the sequence of another:
 * next32() steps the 32-bit source, while ranges and fractions step the shared engine.
 */
#include "platform/engine/random.h"

#include <utility>

namespace engine {

Random& Random::instance() {
  static Random random;
  return random;
}

void Random::seed(uint32_t value) {
  source_.seed(value == 0 ? 1 : value);
  shared_.seed(value ^ 0x9e3779b9u);
  shuffle_.seed(std::mt19937::default_seed);
}

void Random::seedFromSystem() {
  std::random_device entropy;
  source_.seed(entropy());
  shared_.seed(entropy());
  shuffle_.seed(std::mt19937::default_seed);
}

uint32_t Random::next32() {
  // minstd gives 31 bits; two draws fill 32.
  uint32_t high = static_cast<uint32_t>(source_()) << 16;
  // Draws of 0x12345678 and 0x1 give 0x56780001; two statements keep the draws in order, so a seed
  // repeats.
  return high ^ static_cast<uint32_t>(source_());
}

int Random::range(int low, int high) {
  if (low > high) std::swap(low, high);
  return std::uniform_int_distribution<int>(low, high)(shared_);
}

float Random::fraction() {
  // 24 bits: exactly representable, never 1.
  return static_cast<float>(shared_() >> 8) / 16777216.0f;
}

}  // namespace engine
