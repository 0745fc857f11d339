// Repeats: round counts, exact round boundaries, leftover time, and long runs without drift.

#include "tests/platform/action_fixture.h"

namespace {
using namespace engine;
using action_test::ActionTest;

// The last two cases are the edges: no rounds at all finishes in the first frame without a call,
// and four rounds of no time finish in one frame with four calls.
TEST_F(ActionTest, RepeatRunsItsRoundsOnExactFrames) {
  struct Case {
    uint32_t times;
    float round;
    std::vector<int> fired;  // frames at which a round ended
    int doneFrame;
  } cases[] = {
      {3, 0.5f, {30, 60, 90}, 90},
      {1, 0.25f, {15}, 15},
      {0, 0.5f, {}, 1},
      {4, 0.0f, {1, 1, 1, 1}, 1},  // rounds of no time all run at once
  };
  for (const auto& c : cases) {
    Node* node = addNode();
    std::vector<int> fired;
    // The callback captures this counter by reference and the loop below counts with it, so each
    // round notes the frame in which it ended.
    int frame = 0;
    node->runAction(
        Repeat::create(Sequence::create({DelayTime::create(c.round),
                                         CallFunc::create([&] { fired.push_back(frame); })}),
                       c.times));
    int doneFrame = -1;
    // Stops at the first frame without actions, or after 120 if the repeat never ends, which
    // leaves doneFrame at -1.
    for (frame = 1; frame <= 120 && doneFrame < 0; ++frame) {
      h_.step();
      if (node->getNumberOfRunningActions() == 0) doneFrame = frame;
    }
    EXPECT_EQ(fired, c.fired) << c.times << " x " << c.round;
    EXPECT_EQ(doneFrame, c.doneFrame) << c.times << " x " << c.round;
  }
}

// A step of 0.35 s covers three rounds of 0.1 s and half of the fourth, which gives 3.5. The next
// step is longer than all that is left and must stop at ten rounds.
TEST_F(ActionTest, RepeatCarriesLeftoverTimeAcrossRounds) {
  Node* node = addNode();
  node->runAction(Repeat::create(MoveBy::create(0.1f, {1, 0}), 10));
  h_.step(0.35f);
  EXPECT_FLOAT_EQ(node->getPositionX(), 3.5f);
  h_.step(1);
  EXPECT_FLOAT_EQ(node->getPositionX(), 10);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// A sequence never gets past an endless step, nor does it start over, so `before` stays 1. An
// endless repeat of an action without duration runs once a frame, 600 times in 10 s, instead of
// looping inside one step.
TEST_F(ActionTest, RepeatForeverKeepsGoingAndKeepsASequenceRunning) {
  Node* node = addNode();
  int before = 0, rounds = 0, frames = 0;
  node->runAction(
      Sequence::create({CallFunc::create([&] { ++before; }),
                        RepeatForever::create(Sequence::create(
                            {DelayTime::create(1), CallFunc::create([&] { ++rounds; })}))}));
  node->runAction(RepeatForever::create(CallFunc::create([&] { ++frames; })));
  h_.runFor(10);
  EXPECT_EQ(before, 1);
  EXPECT_EQ(rounds, 10);
  EXPECT_EQ(frames, 600);
  EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
}

TEST(Repeat, CountsUpToTheLargestUnsignedValue) {
  harness::Harness h;  // drains the autoreleased actions when done
  RefPtr<Repeat> most(Repeat::create(DelayTime::create(1), 4294967295u));
  // The duration is a double because a float can't hold this value and would round it to
  // 4294967296.
  EXPECT_EQ(most->getExactDuration(), 4294967295.0);
  RefPtr<Repeat> copy(most->clone());
  EXPECT_EQ(copy->getExactDuration(), 4294967295.0);
  EXPECT_EQ(Repeat::create(nullptr, 3), nullptr);
}

// Steps the action itself rather than the whole director, so an hour of frames stays fast.
TEST(Repeat, HourOfFloatStepsEndsEveryRoundOnItsOwnFrame) {
  harness::Harness h;
  RefPtr<Node> node(Node::create());
  long long frame = 0;
  std::vector<long long> late;
  long long rounds = 0;
  // So many rounds that the repeat can't finish within the hour stepped here.
  RefPtr<Repeat> repeat(
      Repeat::create(Sequence::create({DelayTime::create(1), CallFunc::create([&] {
                                         ++rounds;
                                         // Round n has to end on frame 60 n. The frame is noted if
                                         // it comes early as well as late.
                                         if (frame != rounds * 60) late.push_back(frame);
                                       })}),
                     4294967294u));
  repeat->startWithTarget(node.get());
  constexpr float kDt = 1.0f / 60;
  // The float 1/60 isn't exact, so an error that built up over these 216,000 steps would in time
  // push a round onto a neighbouring frame.
  for (frame = 1; frame <= 60 * 3600; ++frame) repeat->step(kDt);
  EXPECT_EQ(rounds, 3600);
  // The message is only evaluated when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(late.empty()) << "first late round at frame " << late.front();
  EXPECT_EQ(repeat->getCompletedRounds(), 3600u);
  EXPECT_FALSE(repeat->isDone());
}

}  // namespace
