// Easing curves at their ends and middle, and easings wrapping actions.

#include <functional>

#include "platform/engine/ease_curves.h"
#include "tests/platform/action_fixture.h"

namespace {
using namespace engine;
using action_test::ActionTest;

// The ends are compared exactly, since an eased action must start and land on its values, while
// the points between allow 1e-6. At a quarter, "in 2" gives 0.25 squared = 0.0625, "out 2" the
// square root of 0.25 = 0.5, and "in-out 3" half of 0.5 cubed = 0.0625. The back and elastic
// curves leave the range 0 to 1 on the way, so their values must not be clamped.
TEST(EaseCurves, StandardValuesAtTheEndsAndInBetween) {
  struct Case {
    const char* name;
    std::function<float(float)> curve;
    float quarter, half;
  } cases[] = {
      {"in 2", [](float t) { return ease::in(t, 2); }, 0.0625f, 0.25f},
      {"out 2", [](float t) { return ease::out(t, 2); }, 0.5f, 0.70710678f},
      {"in-out 3", [](float t) { return ease::inOut(t, 3); }, 0.0625f, 0.5f},
      {"sine in", ease::sineIn, 0.07612047f, 0.29289322f},
      {"sine out", ease::sineOut, 0.38268343f, 0.70710678f},
      {"sine in-out", ease::sineInOut, 0.14644661f, 0.5f},
      {"exponential in", ease::exponentialIn, 0.00552427f, 0.03125f},
      {"exponential out", ease::exponentialOut, 0.82322330f, 0.96875f},
      {"exponential in-out", ease::exponentialInOut, 0.015625f, 0.5f},
      {"back in", ease::backIn, -0.06413656f, -0.0876975f},
      {"back out", ease::backOut, 0.81740969f, 1.0876975f},
      {"back in-out", ease::backInOut, -0.09968184f, 0.5f},
      {"elastic in", [](float t) { return ease::elasticIn(t, 0.3f); }, -0.00552427f, -0.015625f},
      {"elastic out", [](float t) { return ease::elasticOut(t, 0.3f); }, 0.91161165f, 1.015625f},
      {"elastic in-out", [](float t) { return ease::elasticInOut(t, 0.3f); }, -0.0078125f, 0.5f},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.curve(0), 0.0f) << c.name;
    EXPECT_NEAR(c.curve(0.25f), c.quarter, 1e-6) << c.name;
    EXPECT_NEAR(c.curve(0.5f), c.half, 1e-6) << c.name;
    EXPECT_EQ(c.curve(1), 1.0f) << c.name;
  }
}

TEST_F(ActionTest, EasingReshapesTheInnerActionAndEndsOnItsTarget) {
  struct Case {
    const char* name;
    std::function<ActionInterval*(ActionInterval*)> wrap;
    float half;
  } cases[] = {
      {"in", [](ActionInterval* a) { return EaseIn::create(a, 2); }, 25},
      {"out", [](ActionInterval* a) { return EaseOut::create(a, 2); }, 70.710678f},
      {"in-out", [](ActionInterval* a) { return EaseInOut::create(a); }, 50},
      {"sine out", [](ActionInterval* a) { return EaseSineOut::create(a); }, 70.710678f},
      {"exponential in", [](ActionInterval* a) { return EaseExponentialIn::create(a); }, 3.125f},
      {"back out", [](ActionInterval* a) { return EaseBackOut::create(a); }, 108.76975f},
      {"elastic out", [](ActionInterval* a) { return EaseElasticOut::create(a); }, 101.5625f},
      {"elastic in, period 0.6", [](ActionInterval* a) { return EaseElasticIn::create(a, 0.6f); },
       1.5625f},
  };
  for (const auto& c : cases) {
    // A new node for each case, so every move starts afresh.
    Node* node = addNode();
    node->runAction(c.wrap(MoveTo::create(1, {100, 0})));
    h_.step(0.5f);
    EXPECT_NEAR(node->getPositionX(), c.half, 1e-3) << c.name;
    h_.step(0.5f);
    EXPECT_EQ(node->getPositionX(), 100) << c.name;
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
  }
}

// The two moves make a timeline of two seconds, and the easing applies to that whole. After 1 s,
// 0.5 squared = 0.25 of it is 0.5 s; after 1.5 s, 0.75 squared = 0.5625 is 1.125 s, which is past
// the callback.
TEST_F(ActionTest, EasingASequenceEasesItsWholeTimeline) {
  Node* node = addNode();
  int calls = 0;
  node->runAction(EaseIn::create(
      Sequence::create({MoveTo::create(1, {100, 0}), CallFunc::create([&] { ++calls; }),
                        MoveTo::create(1, {100, 100})}),
      2));
  h_.step(1);  // eased 0.25: half of the first move
  EXPECT_FLOAT_EQ(node->getPositionX(), 50);
  EXPECT_EQ(calls, 0);
  h_.step(0.5f);  // eased 0.5625: an eighth into the second move
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(node->getPositionY(), 12.5f);
  h_.step(0.5f);
  EXPECT_EQ(node->getPosition(), Vec2(100, 100));
  // The last step must not fire the callback again.
  EXPECT_EQ(calls, 1);
}

// With a duration of 0 there is no fraction to compute from elapsed time, yet both eased actions
// must reach their targets, and the second must start in the same frame in which the first ends.
TEST_F(ActionTest, EasedActionOfNoTimeFinishesInItsFirstFrame) {
  Node* node = addNode();
  node->runAction(Sequence::create(EaseElasticInOut::create(MoveTo::create(0, {5, 6})),
                                   EaseBackIn::create(FadeTo::create(0, 9))));
  h_.step();
  EXPECT_EQ(node->getPosition(), Vec2(5, 6));
  EXPECT_EQ(node->getOpacity(), 9);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

}  // namespace
