/*
 * Checks that the shared generator repeats its draws after the same seed or a reset, keeps to its
 * bounds, and shuffles as a default std::mt19937 does. The instance outlives each test, so a test
 * seeds or resets it before drawing and resets it again at the end.
 */
#include "platform/engine/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {
using engine::Random;

// Mixes four kinds of draw, 80 values in all, so equal lists mean that the number draws and the
// shuffle engine were both restored.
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

TEST(Random, ShuffleEngineStartsAtTheStandardDefaultSeed) {
  Random& random = Random::instance();
  random.reset();
  std::mt19937 standard;
  std::vector<int> ours(10), expected(10);
  std::iota(ours.begin(), ours.end(), 0);
  std::iota(expected.begin(), expected.end(), 0);
  // Both shuffles use the same library algorithm on the same input, so equal orders point to equal
  // engine states.
  std::shuffle(ours.begin(), ours.end(), random.shuffleEngine());
  std::shuffle(expected.begin(), expected.end(), standard);
  EXPECT_EQ(ours, expected);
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
  EXPECT_TRUE(sawLow && sawHigh);
  random.reset();
}

}  // namespace
