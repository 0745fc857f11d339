// What each kind of action does to its node, halfway and at the end.

#include <functional>

#include "tests/platform/action_fixture.h"

namespace {
using namespace engine;
using action_test::ActionTest;

// The defaults describe a plain node: at the origin, full size, unrotated, opaque, white and
// visible. A case therefore lists only the fields it changes, and `{}` means an untouched node.
// The cases also fill the struct by position, as in `{{}, 1, 1, 10}` for a rotation of 10, so the
// order of the fields matters.
struct State {
  Vec2 position = {};
  float scaleX = 1, scaleY = 1, rotation = 0;
  int opacity = 255;
  Color3B color = Color3B::white();
  bool visible = true;
};

// Filled by position as well, so the getters must stay in the order of the fields of State.
State stateOf(const Node* node) {
  return {node->getPosition(), node->getScaleX(), node->getScaleY(), node->getRotation(),
          node->getOpacity(),  node->getColor(),  node->isVisible()};
}

// Positions and angles may be off by 1e-3 and scales by 1e-5, since they come from float
// arithmetic. The text in `what` is the only thing that tells which case failed.
void expectState(const State& actual, const State& expected, const std::string& what) {
  EXPECT_NEAR(actual.position.x, expected.position.x, 1e-3) << what;
  EXPECT_NEAR(actual.position.y, expected.position.y, 1e-3) << what;
  EXPECT_NEAR(actual.scaleX, expected.scaleX, 1e-5) << what;
  EXPECT_NEAR(actual.scaleY, expected.scaleY, 1e-5) << what;
  EXPECT_NEAR(actual.rotation, expected.rotation, 1e-3) << what;
  // Opacity and colour are whole numbers and must match exactly. Halfway through a fade from 255
  // to 0 the value is 127.5, for which the cases expect 128.
  EXPECT_EQ(actual.opacity, expected.opacity) << what;
  EXPECT_EQ(actual.color, expected.color) << what;
  // A blink has to end on the visibility its node started with, so the hidden node in "blink
  // hidden" ends hidden again.
  EXPECT_EQ(actual.visible, expected.visible) << what;
}

TEST_F(ActionTest, KindsChangeTheirNodeHalfwayAndAtTheEnd) {
  struct Case {
    const char* name;
    // A function rather than a finished action, so that the action is created just before its node
    // runs it. An autoreleased action made in the table would have to outlive the frames stepped
    // for all the cases before it.
    std::function<FiniteTimeAction*()> make;
    State start, half, end;
  } cases[] = {
      {"move to",
       [] {
         // The target is absolute, so halfway is the mean of start and target: (10 + 30) / 2 = 20
         // and (0 + 40) / 2 = 20.
         return MoveTo::create(1, {30, 40});
       },
       {{10, 0}},
       {{20, 20}},
       {{30, 40}}},
      {"move by",
       [] {
         // The offset is relative: half of (10, -4) added to (5, 5) gives (10, 3).
         return MoveBy::create(1, {10, -4});
       },
       {{5, 5}},
       {{10, 3}},
       {{15, 1}}},
      {"scale to", [] { return ScaleTo::create(1, 3); }, {}, {{}, 2, 2}, {{}, 3, 3}},
      {"scale to xy", [] { return ScaleTo::create(1, 2, 0); }, {}, {{}, 1.5f, 0.5f}, {{}, 2, 0}},
      {"scale by",
       [] { return ScaleBy::create(1, 3, 0.5f); },
       {{}, 2, 2},
       {{}, 4, 1.5f},
       {{}, 6, 1}},
      {"rotate by",
       [] { return RotateBy::create(1, -90); },
       {{}, 1, 1, 10},
       {{}, 1, 1, -35},
       {{}, 1, 1, -80}},
      {"fade to", [] { return FadeTo::create(1, 55); }, {}, {.opacity = 155}, {.opacity = 55}},
      {"fade out", [] { return FadeOut::create(1); }, {}, {.opacity = 128}, {.opacity = 0}},
      {"fade in",
       [] { return FadeIn::create(1); },
       {.opacity = 0},
       {.opacity = 128},
       {.opacity = 255}},
      {"tint",
       [] { return TintTo::create(1, 0, 100, 255); },
       {.color = {200, 0, 255}},
       {.color = {100, 50, 255}},
       {.color = {0, 100, 255}}},
      {"jump to",
       [] {
         // A single jump is at its full height of 40 at half time, while x has covered half of
         // 100.
         return JumpTo::create(1, {100, 0}, 40, 1);
       },
       {},
       {{50, 40}},
       {{100, 0}}},
      {"jump by",
       [] {
         // With two jumps, half time falls on the landing between them, so the height of 8 adds
         // nothing and only half the offset shows: 3 + 10 = 13.
         return JumpBy::create(1, {0, 20}, 8, 2);
       },
       {{3, 3}},
       {{3, 13}},
       {{3, 23}}},
      {"bezier to",
       [] {
         // At half time the start, two control points and end weigh 1/8, 3/8, 3/8 and 1/8. That
         // gives x = 37.5 + 12.5 = 50 and y = 37.5 + 37.5 = 75.
         return BezierTo::create(1, {{0, 100}, {100, 100}, {100, 0}});
       },
       {},
       {{50, 75}},
       {{100, 0}}},
      {"bezier by",
       [] {
         // The points are offsets from the start. The curve's middle is (3 + 1, 3 + 3) = (4, 6),
         // which added to (1, 1) makes (5, 7).
         return BezierBy::create(1, {{0, 8}, {8, 8}, {8, 0}});
       },
       {{1, 1}},
       {{5, 7}},
       {{9, 1}}},
      {"blink", [] { return Blink::create(1, 2); }, {}, {.visible = false}, {.visible = true}},
      {"blink hidden",
       [] { return Blink::create(1, 3); },
       {.visible = false},
       {.visible = true},
       {.visible = false}},
      {"place",
       [] {
         // Instant actions follow a delay of one second, so the halfway check sees the start state
         // and the last step both ends the delay and applies the change.
         return Sequence::create(DelayTime::create(1), Place::create({7, 8}));
       },
       {},
       {},
       {{7, 8}}},
      {"show",
       [] { return Sequence::create(DelayTime::create(1), Show::create()); },
       {.visible = false},
       {.visible = false},
       {}},
      {"hide",
       [] { return Sequence::create(DelayTime::create(1), Hide::create()); },
       {},
       {},
       {.visible = false}},
      {"toggle",
       [] { return Sequence::create(DelayTime::create(1), ToggleVisibility::create()); },
       {},
       {},
       {.visible = false}},
  };
  for (const auto& c : cases) {
    Node* node = addNode();
    node->setPosition(c.start.position);
    node->setScale(c.start.scaleX, c.start.scaleY);
    node->setRotation(c.start.rotation);
    node->setOpacity(static_cast<uint8_t>(c.start.opacity));
    node->setColor(c.start.color);
    node->setVisible(c.start.visible);
    FiniteTimeAction* action = c.make();
    // Ends the whole test on null, because the next line hands the action to the node.
    ASSERT_NE(action, nullptr) << c.name;
    node->runAction(action);
    h_.step(0.25f);
    h_.step(0.25f);
    expectState(stateOf(node), c.half, std::string(c.name) + " halfway");
    h_.step(0.25f);
    h_.step(0.25f);
    expectState(stateOf(node), c.end, std::string(c.name) + " at the end");
    // The action has to be gone in the same step that reaches its end, not a frame later.
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
  }
}

// The turn is brought to at most half a circle before it starts. From 350 to 10 the difference of
// -340 becomes +20, so halfway is 360; from 750 to 60 it becomes +30, so halfway is 765. A half
// turn goes the positive way for both 180 and -180.
TEST_F(ActionTest, RotateToTurnsTheShortWayAndEndsOnTheAngle) {
  struct Case {
    float from, to, half;
  } cases[] = {
      {0, 90, 45},    {350, 10, 360}, {10, 350, 0},  {0, 270, -45},
      {750, 60, 765}, {0, 180, 90},   {0, -180, 90}, {-170, 170, -180},
  };
  for (const auto& c : cases) {
    Node* node = addNode();
    node->setRotation(c.from);
    node->runAction(RotateTo::create(1, c.to));
    h_.step(0.5f);
    EXPECT_NEAR(node->getRotation(), c.half, 1e-3) << c.from << " to " << c.to;
    h_.step(0.5f);
    // The node must hold the very angle asked for, not an equivalent one: going from 350 to 10
    // ends on 10, although the turn itself leads up to 370.
    EXPECT_EQ(node->getRotation(), c.to) << c.from << " to " << c.to;
  }
}

// Frames of 1/60 s don't add up exactly to these durations in floats, yet the last update has to
// land on the target. Starting from 128 gives fades in both directions.
TEST_F(ActionTest, FadeEndsExactlyOnItsOpacityWhateverTheSteps) {
  for (float seconds : {0.7f, 1.0f / 3, 0.05f, 2.9f}) {
    for (int target : {0, 1, 77, 254, 255}) {
      Node* node = addNode();
      node->setOpacity(128);
      node->runAction(FadeTo::create(seconds, static_cast<uint8_t>(target)));
      framesUntil([&] { return node->getNumberOfRunningActions() == 0; });
      EXPECT_EQ(node->getOpacity(), target) << seconds << " s";
    }
  }
}

// Three rounds of 0.4 s take 72 frames, and the callback after them must find the node visible. A
// round that ended hidden would pass the wrong visibility on to what follows.
TEST_F(ActionTest, BlinkRestoresVisibilityWhenRepeatedInASequence) {
  Node* node = addNode();
  std::vector<bool> seen;
  node->runAction(Sequence::create({Repeat::create(Blink::create(0.4f, 2), 3),
                                    CallFunc::create([&] { seen.push_back(node->isVisible()); })}));
  int hidden = 0;
  for (int frame = 0; frame < 90; ++frame) {
    h_.step();
    hidden += node->isVisible() ? 0 : 1;
  }
  EXPECT_EQ(seen, (std::vector<bool>{true}));
  EXPECT_TRUE(node->isVisible());
  // About half of the 72 blinking frames are hidden, some 36, so the bound of 30 leaves room for
  // rounding at the edges while still proving that the node blinked.
  EXPECT_GT(hidden, 30);
}

// The flag belongs to the test because the node can't be asked once it is freed. Up to 0.45 s the
// pointer is still good; after the delay of 0.5 s has passed only `gone` and the scene are read.
TEST_F(ActionTest, RemoveSelfTakesTheNodeOutOfItsParent) {
  bool gone = false;
  Node* node = action_test::Watched::create(&gone);
  scene_->addChild(node);
  node->runAction(Sequence::create(DelayTime::create(0.5f), RemoveSelf::create()));
  h_.runFor(0.45);
  EXPECT_EQ(node->getParent(), scene_);
  h_.runFor(0.1);
  EXPECT_TRUE(gone);
  EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

// The fade is over at 0.5 s but the spawn lasts as long as the move, so the scaling that follows
// in the sequence has to wait for the full second. It takes no time and shows in that same step.
TEST_F(ActionTest, SpawnRunsItsMembersTogetherUntilTheLongestEnds) {
  Node* node = addNode();
  node->runAction(
      Sequence::create(Spawn::create(MoveTo::create(1, {100, 0}), FadeTo::create(0.5f, 0), nullptr),
                       ScaleTo::create(0, 2)));
  h_.step(0.5f);
  EXPECT_EQ(node->getOpacity(), 0);
  EXPECT_FLOAT_EQ(node->getPositionX(), 50);
  h_.step(0.5f);
  EXPECT_FLOAT_EQ(node->getPositionX(), 100);
  EXPECT_FLOAT_EQ(node->getScale(), 2);
}

// The clone is taken after the original has started on another node, and must still run from its
// own beginning. The sequence needs 0.5 + 0.5 + 2 x 0.2 = 1.4 s, so both are finished after 2 s.
TEST_F(ActionTest, ClonesRunLikeTheirOriginals) {
  RefPtr<Sequence> original(Sequence::create(
      {MoveBy::create(0.5f, {10, 0}), EaseSineIn::create(RotateBy::create(0.5f, 90)),
       Repeat::create(JumpBy::create(0.2f, {0, 5}, 3, 1), 2)}));
  Node* a = addNode();
  Node* b = addNode();
  a->runAction(original.get());
  b->runAction(original->clone());
  h_.runFor(2);
  expectState(stateOf(b), stateOf(a), "clone");
  // Two rounds of a jump by 5 make 10. Without this check, two nodes that both stood still would
  // pass as equal.
  EXPECT_FLOAT_EQ(a->getPositionY(), 10);
}

// A missing callback or inner action and a blink count of zero are refused at creation, so callers
// get null instead of an action that can't run.
TEST(ActionFactories, ReturnNullWhenInitialisationFails) {
  harness::Harness h;
  EXPECT_EQ(CallFunc::create(nullptr), nullptr);
  EXPECT_EQ(Blink::create(1, 0), nullptr);
  EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
  EXPECT_EQ(EaseSineIn::create(nullptr), nullptr);
  EXPECT_EQ(EaseElasticOut::create(nullptr, 0.5f), nullptr);
}

}  // namespace
