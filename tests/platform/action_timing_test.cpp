// When actions start, update, finish and stop, frame by frame.

#include "tests/platform/action_fixture.h"

namespace {
using namespace engine;
using action_test::ActionTest;
using action_test::Log;
using action_test::Probe;

// Each delay is followed by a callback in one sequence, so `fired` turns true in the very frame
// that uses up the delay. For 0.5 s at 0.2 s a frame the elapsed time goes 0.2, 0.4, 0.6, which
// makes three frames.
TEST_F(ActionTest, IntervalsFinishOnTheStepThatReachesTheirDuration) {
  struct Case {
    float seconds;
    float dt;
    int frames;
  } cases[] = {
      {1.0f, 1.0f / 60, 60},                    // the first step counts its dt
      {2.5f, 1.0f / 60, 150}, {0.3f, 0.1f, 3},  // 3 x 0.1f falls a hair short of 0.3f
      {0.7f, 0.1f, 7},        {1.0f / 3, 1.0f / 60, 20},
      {0.0f, 1.0f / 60, 1},  // no time: the first step
      {0.5f, 0.2f, 3},       // the step that passes the end
  };
  for (const auto& c : cases) {
    Node* node = addNode();
    bool fired = false;
    node->runAction(
        Sequence::create({DelayTime::create(c.seconds), CallFunc::create([&] { fired = true; })}));
    int frames = 0;
    // The cap turns an action that never ends into a failed comparison instead of a hang.
    while (!fired && frames < 1000) {
      h_.step(c.dt);
      ++frames;
    }
    EXPECT_EQ(frames, c.frames) << c.seconds << " s at " << c.dt;
    // The sequence must have left the node by the end of the frame in which it finished, not one
    // frame later.
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  }
}

// With no duration there is no elapsed fraction to compute, so the single update has to report the
// end, progress 1.
TEST_F(ActionTest, ZeroDurationActionStartsUpdatesAndStopsInItsFirstFrame) {
  Log log;
  Node* node = addNode();
  node->runAction(Probe::create(0, "p", &log));
  EXPECT_EQ(log, (Log{"p start"}));  // started when run, stepped from the next frame
  h_.step();
  EXPECT_EQ(log, (Log{"p start", "p 1", "p stop"}));
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SequenceRunsStepsOfNoTimeInOneFrame) {
  Log log;
  Node* node = addNode();
  // Null steps add nothing and do not end the list: here one comes first, and in the sequence
  // below "b" stands after one and is still logged.
  std::vector<FiniteTimeAction*> steps{nullptr, Probe::create(0, "v", &log)};
  node->runAction(Sequence::create(steps));
  node->runAction(
      Sequence::create({CallFunc::create([&] { log.push_back("a"); }), Probe::create(0, "p", &log),
                        DelayTime::create(0), nullptr, Show::create(),
                        CallFunc::create([&] { log.push_back("b"); })}));
  h_.step();
  EXPECT_EQ(log, (Log{"v start", "v 1", "v stop", "a", "p start", "p 1", "p stop", "b"}));
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Of the first 0.15 s, "a" takes 0.1 and is clamped to progress 1; the 0.05 left over is a quarter
// of b's 0.2 s, hence 0.25. The second step brings the total to 0.3 s, the end of "b".
TEST_F(ActionTest, SequenceCarriesLeftoverTimeIntoTheNextStep) {
  Log log;
  Node* node = addNode();
  node->runAction(Sequence::create(Probe::create(0.1f, "a", &log), Probe::create(0.2f, "b", &log)));
  h_.step(0.15f);
  EXPECT_EQ(log, (Log{"a start", "a 1", "a stop", "b start", "b 0.25"}));
  log.clear();
  h_.step(0.15f);
  EXPECT_EQ(log, (Log{"b 1", "b stop"}));
}

TEST_F(ActionTest, StopIsCalledOnFinishAndOnMovingPastButNotOnRemoval) {
  Log log;
  Node* node = addNode();
  node->runAction(Sequence::create({Probe::create(1, "a", &log), Probe::create(1, "b", &log)}));
  node->runAction(Probe::create(0.5f, "c", &log));
  Action* removed = node->runAction(Probe::create(5, "d", &log));
  // At 1.5 s "c" is long done, "a" has handed over to "b", and "d" still has 3.5 s to go.
  h_.runFor(1.5);
  node->stopAction(removed);
  h_.runFor(0.1);
  node->stopAllActions();
  // Long enough for "b" to reach its end had stopAllActions left it running, so a late "b stop"
  // would be caught.
  h_.runFor(1);
  auto count = [&](const std::string& line) { return std::count(log.begin(), log.end(), line); };
  EXPECT_EQ(count("a stop"), 1);
  EXPECT_EQ(count("c stop"), 1);
  EXPECT_EQ(count("b start"), 1);
  EXPECT_EQ(count("b stop"), 0);
  EXPECT_EQ(count("d stop"), 0);
}

TEST_F(ActionTest, ActionStartedInsideAnUpdateIsFirstSteppedInTheNextFrame) {
  Log log;
  Node* first = addNode();
  Node* second = addNode();
  second->runAction(DelayTime::create(10));  // so the second node is stepped after the first
  first->runAction(CallFunc::create([&] {
    second->runAction(Probe::create(1, "late", &log));
    first->runAction(Probe::create(1, "own", &log));
  }));
  h_.step();
  // Both probes have started but neither has been updated, whether its node is the one being
  // stepped or one whose turn comes later in the same frame.
  EXPECT_EQ(log, (Log{"late start", "own start"}));
  h_.step();
  // The two starts plus one update of each probe.
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(ActionTest, ActionsOfOneNodeUpdateInStartOrderAndByActionsAddUp) {
  Log log;
  Node* node = addNode();
  node->setPosition(10, 10);
  node->runAction(Probe::create(1, "a", &log));
  node->runAction(MoveBy::create(1, {100, 0}));
  node->runAction(Probe::create(1, "b", &log));
  node->runAction(MoveBy::create(0.5f, {0, 50}));
  node->runAction(RotateBy::create(1, 30));
  node->runAction(RotateBy::create(1, 60));
  node->runAction(ScaleBy::create(1, 2));
  node->runAction(ScaleBy::create(0.5f, 1.5f, 3));
  h_.step();
  // One frame is 1/60 s of a one-second action, printed to three digits as 0.0167.
  EXPECT_EQ(log, (Log{"a start", "b start", "a 0.0167", "b 0.0167"}));
  h_.runFor(1);
  // Each relative action adds its own share instead of writing a position worked out at its start:
  // x is 10 + 100, y is 10 + 50, and the rotation 30 + 60.
  EXPECT_FLOAT_EQ(node->getPositionX(), 110);
  EXPECT_FLOAT_EQ(node->getPositionY(), 60);
  EXPECT_FLOAT_EQ(node->getRotation(), 90);
  // Scales multiply: 2 x 1.5 gives 3 across and 2 x 3 gives 6 down, from a starting scale of 1.
  EXPECT_NEAR(node->getScaleX(), 3, 1e-5);
  EXPECT_NEAR(node->getScaleY(), 6, 1e-5);
}

// Every argument is taken when the action is built: the caller's variables may change, or go,
// before the action runs.
TEST_F(ActionTest, ValuesAreFixedWhenTheActionIsBuilt) {
  Vec2 point{40, 50};
  BezierConfig curve{{0, 100}, {100, 100}, {100, 0}};
  std::vector<FiniteTimeAction*> steps{MoveTo::create(0.5f, point), MoveBy::create(0.5f, point)};
  Sequence* moves = Sequence::create(steps);
  Place* place = Place::create(point);
  BezierTo* bezier = BezierTo::create(1, curve);
  JumpTo* jump = JumpTo::create(1, point, 30, 2);
  point = {-1000, -1000};
  curve = {{-1000, 0}, {-1000, 0}, {-1000, -1000}};
  // Overwrites the caller's list as well as the values; a sequence that still looked at this
  // vector would wait ten seconds instead of moving.
  steps.assign(steps.size(), DelayTime::create(5));
  // A copy made afterwards is the action as it was built.
  Sequence* copy = moves->clone();

  Node* moved = addNode();
  Node* placed = addNode();
  Node* curved = addNode();
  Node* jumped = addNode();
  Node* copied = addNode();
  moved->runAction(moves);
  placed->runAction(place);
  curved->runAction(bezier);
  jumped->runAction(jump);
  copied->runAction(copy);
  h_.runFor(1.1);
  // From the origin, MoveTo reaches (40, 50) and MoveBy adds the same amount again, giving (80,
  // 100).
  EXPECT_EQ(moved->getPosition(), (Vec2{80, 100}));
  EXPECT_EQ(placed->getPosition(), (Vec2{40, 50}));
  EXPECT_EQ(curved->getPosition(), (Vec2{100, 0}));
  EXPECT_EQ(jumped->getPosition(), (Vec2{40, 50}));
  EXPECT_EQ(copied->getPosition(), (Vec2{80, 100}));
}

}  // namespace
