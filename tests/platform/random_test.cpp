/*
 * Checks that the shared random source repeats its draws from a given seed, that its shuffle
 * engine ignores that seed, and that draws stay within their bounds. The tests all work on the one
 * Random::instance(), so each finishes with reset() to keep its seed from reaching whatever runs
 * next.
 */
#include "platform/engine/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <vector>

namespace {
using engine::Random;

// Mixes the four kinds of draw, 80 values in all, so a comparison also fails if one kind disturbs
// another. A double holds each 32-bit integer and float exactly.
std::vector<double> draws(Random& random) {
  std::vector<double> out;
  for (int i = 0; i < 20; ++i) {
    out.push_back(random.next32());
    out.push_back(random.range(-3, 3));
    out.push_back(random.fraction());
    out.push_back(random.shuffleEngine()());
  }
  return out;
}

TEST(Random, SeedingRepeatsEveryDrawAndResetRestoresTheStart) {
  Random& random = Random::instance();
  random.seed(7);
  std::vector<double> first = draws(random);
  random.seed(7);
  EXPECT_EQ(draws(random), first);
  random.seed(8);
  EXPECT_NE(draws(random), first);
  random.reset();
  std::vector<double> start = draws(random);
  random.reset();
  EXPECT_EQ(draws(random), start);
  random.reset();
}

std::vector<int> shuffledTen(std::mt19937& engine) {
  std::vector<int> list(10);
  std::iota(list.begin(), list.end(), 0);
  std::shuffle(list.begin(), list.end(), engine);
  return list;
}

TEST(Random, ShuffleEngineStartsAtTheStandardDefaultSeedHoweverTheSourceIsSeeded) {
  Random& random = Random::instance();
  const std::vector<std::function<void()>> starts = {
      [&] { random.reset(); }, [&] { random.seed(7); }, [&] { random.seed(0); },
      [&] { random.seedFromSystem(); }};
  for (size_t i = 0; i < starts.size(); ++i) {
    starts[i]();
    // Made anew for each start, because shuffling advances an engine and only a fresh one is at
    // the default seed.
    std::mt19937 standard;
    EXPECT_EQ(shuffledTen(random.shuffleEngine()), shuffledTen(standard)) << "start " << i;
  }
  random.reset();
}

TEST(Random, TheSystemSeedDiffersFromLaunchToLaunch) {
  Random& random = Random::instance();
  random.seedFromSystem();
  std::vector<uint32_t> first = {random.next32(), random.next32(), random.next32()};
  random.seedFromSystem();
  std::vector<uint32_t> second = {random.next32(), random.next32(), random.next32()};
  EXPECT_NE(first, second);
  random.reset();
}

TEST(Random, RangesStayInsideTheirBounds) {
  Random& random = Random::instance();
  random.seed(3);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    int n = random.range(5, 2);  // bounds given the wrong way round
    ASSERT_GE(n, 2);
    ASSERT_LE(n, 5);
    sawLow = sawLow || n == 2;
    sawHigh = sawHigh || n == 5;
    float f = random.fraction();
    ASSERT_GE(f, 0.0f);
    ASSERT_LT(f, 1.0f);
    float r = random.minusOneToOne();
    ASSERT_GE(r, -1.0f);
    ASSERT_LT(r, 1.0f);
  }
  // Over 2000 even draws from the four values 2 to 5, missing either end by chance is practically
  // impossible.
  EXPECT_TRUE(sawLow && sawHigh);
  random.reset();
}

}  // namespace
