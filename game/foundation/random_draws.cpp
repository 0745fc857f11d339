#include "game/foundation/random_draws.h"

#include <algorithm>

#include "platform/engine/random.h"

float RandomFraction() {
  // The largest draws would round up to 1 as floats; keep the range open at 1.
  float value = static_cast<float>(engine::Random::instance().next32() / 4294967296.0);
  return std::min(value, 0.99999994f);
}

float RandomUnitFraction() {
  return static_cast<float>(engine::Random::instance().next32() / 4294967295.0);
}
