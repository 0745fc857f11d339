/*
 * Tests the harness that the other engine tests lean on: its text dump of the scene graph, its
 * conversion of touch points and its frame clock. Each test builds a Harness first, starts a scene
 * if it needs one, and steps once to make that scene run before looking at results.
 */
#include "tests/harness/harness.h"

#include <gtest/gtest.h>

#include "platform/engine/actions.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/scene.h"

namespace {
using engine::Director;
using engine::Vec2;

TEST(Harness, DumpShowsEveryNodeWithItsStateIndentedByDepth) {
  harness::Harness h;
  engine::Scene* scene = engine::Scene::create();
  engine::Node* child = engine::Node::create();
  engine::Node* grandchild = engine::Node::create();
  // The second argument is the z order and the third the tag; the dump shows them as z=3 and
  // tag=42.
  scene->addChild(child, 3, 42);
  child->addChild(grandchild, -1);
  child->setPosition(10, 20.5f);
  child->setScale(2, 0.5f);
  child->setRotation(90);
  child->setOpacity(128);
  // A hidden node must still be listed, only with visible=0.
  grandchild->setVisible(false);
  // Lasts far longer than the single step below, so the child still counts one action in the dump.
  child->runAction(engine::DelayTime::create(5));
  Director::instance().runWithScene(scene);
  h.step();
  // Values are each node's own: the grandchild keeps opacity 255 and rotation 0 under a turned,
  // half-transparent parent.
  EXPECT_EQ(h.dumpSceneGraph(),
            "Scene tag=-1 z=0 pos=(0.0,0.0) scale=(1.000,1.000) rot=0.0 opacity=255 visible=1 "
            "actions=0\n"
            "  Node tag=42 z=3 pos=(10.0,20.5) scale=(2.000,0.500) rot=90.0 opacity=128 visible=1 "
            "actions=1\n"
            "    Node tag=-1 z=-1 pos=(0.0,0.0) scale=(1.000,1.000) rot=0.0 opacity=255 visible=0 "
            "actions=0\n");
}

TEST(Harness, ViewPointTouchesArriveInDesignUnitsWithTheirViewPoints) {
  // Twice the design size on each axis, so one design unit is two view units.
  harness::Harness h({2048, 1536});
  Director::instance().getView()->setDesignResolutionSize(1024, 768,
                                                          engine::ResolutionPolicy::ExactFit);
  engine::Scene* scene = engine::Scene::create();
  Director::instance().runWithScene(scene);
  h.step();
  std::vector<Vec2> design, view;
  auto* listener = engine::EventListenerTouchOneByOne::create();
  // Stores both forms of the same touch, so the two lists line up entry by entry.
  auto note = [&](engine::Touch* t) {
    design.push_back(t->getLocation());
    view.push_back(t->getLocationInView());
  };
  listener->onTouchBegan = [&](engine::Touch* t, engine::Event*) {
    note(t);
    // Taking the touch is what makes the moved and ended handlers run.
    return true;
  };
  listener->onTouchMoved = [&](engine::Touch* t, engine::Event*) { note(t); };
  listener->onTouchEnded = [&](engine::Touch* t, engine::Event*) { note(t); };
  Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, scene);
  h.touchDownInView({0, 0});       // top left of the frame
  h.touchMoveInView({1024, 768});  // its centre
  h.touchUpInView({2048, 1536});   // bottom right
  // Goes the other way, from design to view: x is 100 * 2 = 200, and y, counted from the top, is
  // (768 - 100) * 2 = 1336.
  h.touchDown({100, 100});         // a design point
  h.touchUp({100, 100});
  EXPECT_EQ(design, (std::vector<Vec2>{{0, 768}, {512, 384}, {1024, 0}, {100, 100}, {100, 100}}));
  EXPECT_EQ(view, (std::vector<Vec2>{{0, 0}, {1024, 768}, {2048, 1536}, {200, 1336}, {200, 1336}}));
}

TEST(Harness, RunUntilStopsOnTheFrameThatReachesTheTime) {
  harness::Harness h;
  h.runUntil(1);
  // One second is 60 steps of 1/60; rounding in the summed time must not add or lose a frame.
  EXPECT_EQ(Director::instance().getFrameCount(), 60u);
  // Counts from the present time, not from zero: half a second adds 30 frames.
  h.runFor(0.5);
  EXPECT_EQ(Director::instance().getFrameCount(), 90u);
  // A step may carry its own length: 1 + 0.5 + 0.25 = 1.75.
  h.step(0.25f);
  EXPECT_NEAR(h.time(), 1.75, 1e-5);
}

}  // namespace
