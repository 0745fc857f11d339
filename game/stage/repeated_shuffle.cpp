/*
 * Builds shuffled number lists by making a random number of passes over 1 to n.
 */
#include "game/stage/repeated_shuffle.h"

#include <numeric>
#include <utility>

#include "platform/engine/random.h"

int ShuffleRepeats(int most, const std::function<uint32_t()>& draw) {
  const uint32_t range = most < 1 ? 1u : static_cast<uint32_t>(most);
  int passes = 0;
  // The limit is drawn anew at each test: limits of 5, 2 and 2 allow passes 1 and 2 and stop at 3.
  for (uint32_t i = 1; i <= draw() % range + 1; ++i) ++passes;
  return passes;
}

void ShufflePass(std::vector<int>& list, std::mt19937& engine) {
  // Written as p + 1 so that an empty list does not underflow.
  for (size_t p = 0; p + 1 < list.size(); ++p) {
    size_t k = std::uniform_int_distribution<size_t>(0, list.size() - 1 - p)(engine);
    if (k != 0) std::swap(list[p], list[p + k]);
  }
}

std::vector<int> RepeatedShuffle(int n, int most) {
  std::vector<int> list(static_cast<size_t>(n < 0 ? 0 : n));
  std::iota(list.begin(), list.end(), 1);
  engine::Random& random = engine::Random::instance();
  int passes = ShuffleRepeats(most, [&random] { return random.next32(); });
  for (int pass = 0; pass < passes; ++pass) ShufflePass(list, random.shuffleEngine());
  return list;
}
