/*
 * Checks the engine's scene graph through small trees of nodes: child order, opacity, transforms,
 * lifecycle hooks, timers and class names. A harness object stands first in the tests because the
 * engine is driven through it: stepping it advances frames, and only then do scheduled callbacks
 * run. Tests about timers and hooks hand a scene to the director and usually step once, so that
 * nodes added afterwards join a running tree. Recorder and Member are node types that leave a
 * trace of which callbacks reached them.
 */
#include "platform/engine/node.h"

#include <gtest/gtest.h>

#include "platform/engine/layer.h"
#include "platform/engine/scene.h"
#include "tests/harness/harness.h"

namespace {
using engine::Node;
using engine::Vec2;

// Compares with a tolerance because the positions come out of float trigonometry and scaling. The
// checks do not stop the test, so a wrong x still lets y be reported.
void expectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3);
  EXPECT_NEAR(actual.y, expected.y, 1e-3);
}

TEST(Node, ChildrenOrderedByZThenArrivalAndReorderCountsAsArrival) {
  harness::Harness h;
  Node* parent = Node::create();
  Node* a = Node::create();
  Node* b = Node::create();
  Node* c = Node::create();
  parent->addChild(a, 1, 10);
  parent->addChild(b, -1, 20);
  parent->addChild(c, 1, 30);
  ASSERT_EQ(parent->getChildren(), (std::vector<Node*>{b, a, c}));
  // The z order is already 1, so only the arrival changes: a moves behind c, its equal in z, while
  // b stays first with -1.
  a->setLocalZOrder(1);
  EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, c, a}));
  EXPECT_EQ(parent->getChildByTag(20), b);
  EXPECT_EQ(parent->getChildByTag(99), nullptr);
  parent->removeChildByTag(20);
  EXPECT_EQ(parent->getChildrenCount(), 2u);
  EXPECT_EQ(b->getParent(), nullptr);
}

TEST(Node, DefaultsAndExactOpacityCascade) {
  harness::Harness h;
  Node* parent = Node::create();
  Node* child = Node::create();
  parent->addChild(child);
  EXPECT_EQ(child->getTag(), -1);
  parent->setOpacity(128);
  child->setOpacity(254);
  // A node's own opacity is kept apart from the displayed one, so the parent's 128 must not show
  // here.
  EXPECT_EQ(child->getOpacity(), 254);
  EXPECT_EQ(child->getDisplayedOpacity(), 127);  // 254 * 128 / 255
}

TEST(Node, BoundingBoxFollowsAnchorScaleAndRotation) {
  harness::Harness h;
  Node* n = Node::create();
  n->setContentSize({100, 50});
  n->setAnchorPoint({0.5f, 0.5f});
  n->setPosition(200, 100);
  n->setScale(2);
  // The anchor is the middle, so the scaled 200 by 100 box reaches 100 left of x = 200 and 50
  // below y = 100, giving a corner at (100, 50).
  auto box = n->getBoundingBox();
  EXPECT_NEAR(box.minX(), 100, 1e-3);
  EXPECT_NEAR(box.minY(), 50, 1e-3);
  EXPECT_NEAR(box.size.width, 200, 1e-3);
  // A quarter turn swaps the sides of the box: 200 by 100 becomes 100 by 200.
  n->setRotation(90);
  box = n->getBoundingBox();
  EXPECT_NEAR(box.size.width, 100, 1e-3);
  EXPECT_NEAR(box.size.height, 200, 1e-3);
  n->setAnchorPoint({-1, 0});  // negative anchors place the content to the right
  n->setRotation(0);
  n->setScale(1);
  // The corner lies at the position less anchor times size: 200 - (-1 * 100) = 300, and 100 - 0 =
  // 100.
  expectNear(n->getBoundingBox().origin, {300, 100});
}

TEST(Node, LayerScalesAboutItsCentreButIsPlacedByItsCorner) {
  harness::Harness h({1024, 768});
  engine::Layer* layer = engine::Layer::create();
  ASSERT_EQ(layer->getContentSize(), engine::Size(1024, 768));
  layer->setPosition(0, 0);
  layer->setScale(0.8f, 1.0f);
  // The centre stays put; the edges move in by 10 % of the width each.
  expectNear(layer->convertToWorldSpace({512, 384}), {512, 384});
  // Half the width shrinks from 512 to 0.8 * 512 = 409.6, so the left edge lands at 512 - 409.6 =
  // 102.4 and the right one at 921.6.
  expectNear(layer->convertToWorldSpace({0, 0}), {102.4f, 0});
  expectNear(layer->convertToWorldSpace({1024, 768}), {921.6f, 768});
  layer->setPosition(10, 20);
  expectNear(layer->convertToWorldSpace({512, 384}), {522, 404});
}

TEST(Node, WorldAndNodeSpaceRoundTrip) {
  harness::Harness h;
  Node* parent = Node::create();
  Node* child = Node::create();
  parent->addChild(child);
  parent->setPosition(100, 100);
  parent->setRotation(30);
  // Unequal scales together with a turn make the order of the two matter, so a transform or
  // inverse that mixes them up misses the points below.
  parent->setScale(1.5f, 0.5f);
  child->setContentSize({10, 10});
  child->setAnchorPoint({0.5f, 0.5f});
  child->setPosition(20, -7);
  // The AR conversions measure from the anchor point, so the zero vector is the child's anchor,
  // which lies at the child's position in its parent's space.
  Vec2 world = child->convertToWorldSpaceAR(Vec2());
  expectNear(parent->convertToWorldSpace(child->getPosition()), world);
  expectNear(child->convertToNodeSpaceAR(world), Vec2());
}

TEST(Node, ANodeScaledToNothingContainsNoPoint) {
  harness::Harness h;
  Node* parent = Node::create();
  Node* n = Node::create();
  parent->addChild(n);
  n->setContentSize({100, 100});
  n->setPosition(500, 500);
  // A zero scale on either axis leaves the transform without an inverse. Were a point then passed
  // through unchanged, (50, 50) would fall inside the 100 by 100 rectangle.
  for (Vec2 scale : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 0)}) {
    n->setScale(scale.x, scale.y);
    for (Vec2 world : {Vec2(50, 50), Vec2(500, 500), Vec2(0, 0)}) {
      EXPECT_FALSE(
          engine::Rect(Vec2(), n->getContentSize()).containsPoint(n->convertToNodeSpace(world)))
          << "scale " << scale.x << "," << scale.y << " at " << world.x << "," << world.y;
    }
  }
}

// Writes to the log after the base call when entering and before it when leaving. The log pointer
// is used unchecked, so it must be set before the node is added to a running parent.
struct Recorder : Node {
  std::vector<std::string>* log = nullptr;
  std::string id;
  void onEnter() override {
    Node::onEnter();
    log->push_back(id + ":enter");
  }
  void onEnterTransitionDidFinish() override {
    Node::onEnterTransitionDidFinish();
    log->push_back(id + ":entered");
  }
  void onExitTransitionDidStart() override {
    log->push_back(id + ":exiting");
    Node::onExitTransitionDidStart();
  }
  void onExit() override {
    log->push_back(id + ":exit");
    Node::onExit();
  }
  void cleanup() override {
    log->push_back(id + ":cleanup");
    Node::cleanup();
  }
};

TEST(Node, LifecycleWhenAddedToAndRemovedFromARunningParent) {
  harness::Harness h;
  std::vector<std::string> log;
  auto* scene = engine::Scene::create();
  engine::Director::instance().runWithScene(scene);
  h.step();
  auto* n = engine::createAutoreleased<Recorder>();
  n->log = &log;
  n->id = "n";
  scene->addChild(n);
  EXPECT_TRUE(n->isRunning());
  // Passing false leaves cleanup out, which is why no "n:cleanup" follows in the expected log.
  n->removeFromParentAndCleanup(false);
  EXPECT_EQ(log, (std::vector<std::string>{"n:enter", "n:entered", "n:exiting", "n:exit"}));
}

TEST(Node, TimersOfANodeWaitWhileItIsNotRunningAndStopAtCleanup) {
  harness::Harness h;
  // Both are held here because frames are stepped before the scene runs and again after the node
  // has left it.
  engine::RefPtr<engine::Scene> scene(engine::Scene::create());
  engine::RefPtr<Node> n(Node::create());
  int calls = 0;
  n->schedule([&](float) { ++calls; }, "tick");
  h.step();
  EXPECT_EQ(calls, 0);  // not in a running scene yet
  scene->addChild(n.get());
  engine::Director::instance().runWithScene(scene.get());
  h.step();
  EXPECT_EQ(calls, 1);
  // Unlike the call with false in the test above, a plain removal also cleans up, so the timer is
  // gone and not merely waiting.
  n->removeFromParent();
  h.step();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(n->isScheduled("tick"));
}

TEST(Node, PauseHoldsOnlyThatNodesTimers) {
  harness::Harness h;
  auto* scene = engine::Scene::create();
  Node* parent = Node::create();
  Node* child = Node::create();
  scene->addChild(parent);
  parent->addChild(child);
  engine::Director::instance().runWithScene(scene);
  h.step();
  int parentCalls = 0, childCalls = 0;
  parent->schedule([&](float) { ++parentCalls; }, "p");
  child->schedule([&](float) { ++childCalls; }, "c");
  parent->pause();
  h.stepFrames(3);
  EXPECT_EQ(parentCalls, 0);
  EXPECT_EQ(childCalls, 3);
  // The three frames missed while paused are not made up: one step brings one call.
  parent->resume();
  h.step();
  EXPECT_EQ(parentCalls, 1);
}

TEST(Node, TimerRemovingOtherNodesAndItselfStopsTheirCallbacksThatFrame) {
  harness::Harness h;
  auto* scene = engine::Scene::create();
  Node* remover = Node::create();
  Node* victim = Node::create();
  Node* updated = Node::create();
  scene->addChild(remover);
  scene->addChild(victim);
  scene->addChild(updated);
  engine::Director::instance().runWithScene(scene);
  h.step();
  std::string calls;
  // Scheduled before the others' timers, so it comes first in the frame where it falls due. Two
  // full rounds of "vu" go before it, and the spare frames up to five show that nothing runs
  // afterwards.
  remover->scheduleOnce(
      [&](float) {
        calls += "r";
        victim->removeFromParent();   // freed here: nothing else holds it
        updated->removeFromParent();  // its per-frame update is due later this frame
        remover->removeFromParent();  // and its own node
      },
      0.05f, "remove");
  victim->schedule([&](float) { calls += "v"; }, "victim");
  updated->scheduleUpdate();
  updated->schedule([&](float) { calls += "u"; }, "updated");
  h.stepFrames(5);
  EXPECT_EQ(calls, "vuvur");  // the third frame ends the others before their turn
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// The steps of 1 and 100 let one total tell which function ran: 1 means a single tick and no call
// of other.
struct Member : Node {
  int calls = 0;
  void tick(float) { ++calls; }
  void other(float) { calls += 100; }
};

TEST(Node, MemberFunctionsAreTheirOwnKeys) {
  harness::Harness h;
  auto* scene = engine::Scene::create();
  auto* n = engine::createAutoreleased<Member>();
  scene->addChild(n);
  engine::Director::instance().runWithScene(scene);
  h.step();
  n->scheduleOnce(&Member::tick, 0.5f);
  // Its ten seconds do not pass within the half second run below, so it is still scheduled when it
  // is taken off by its function.
  n->schedule(&Member::other, 10.0f);
  EXPECT_TRUE(n->isScheduled(&Member::tick));
  h.runFor(0.5);
  EXPECT_EQ(n->calls, 1);
  EXPECT_FALSE(n->isScheduled(&Member::tick));
  n->unschedule(&Member::other);
  EXPECT_FALSE(n->isScheduled(&Member::other));
}

// The returned name differs from the struct's own, so className can only have taken it from this
// override.
struct Spelled : Node {
  const char* typeName() const override { return "Speled_Apart"; }
};

TEST(Node, ClassNameIsTheDeclaredNameElseTheUnqualifiedOne) {
  harness::Harness h;
  auto* spelled = engine::createAutoreleased<Spelled>();
  auto* member = engine::createAutoreleased<Member>();
  EXPECT_EQ(engine::className(spelled), "Speled_Apart");
  EXPECT_EQ(engine::className(member), "Member");
  EXPECT_EQ(engine::className(nullptr), "null");
}

}  // namespace
