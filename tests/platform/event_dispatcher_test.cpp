/*
 * Sends touches and keys through the harness to listeners tied to scene nodes, and checks who
 * hears them and in which order. World supplies a running scene, and its listen method adds a
 * listener that writes its name and a letter for began, moved or ended to a string. The tests
 * compare that string, so "Ab Bb " means that A heard the touch begin before B did. The string is
 * held by reference and must outlive the touches sent.
 */
#include "platform/engine/event_dispatcher.h"

#include <gtest/gtest.h>

#include "platform/engine/director.h"
#include "platform/engine/layer.h"
#include "tests/harness/harness.h"

namespace {
using engine::Director;
using engine::EventListenerTouchOneByOne;
using engine::Node;

// The member order matters: the harness is set up before the scene is created, and destroyed after
// the other members.
struct World {
  harness::Harness h;
  engine::Scene* scene = engine::Scene::create();
  World() {
    Director::instance().runWithScene(scene);
    // A scene only starts running with the next frame, and nodes outside a running scene hear
    // nothing.
    h.step();
  }
  // A listener on `node` that records began/moved/ended under `name` and takes the touch if asked.
  EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool take, bool swallow,
                                     std::string& log) {
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(swallow);
    // The name and the answer are copied, since the parameters are gone when a touch arrives; only
    // the log is shared with the test.
    l->onTouchBegan = [&log, name, take](engine::Touch*, engine::Event*) {
      log += name + "b ";
      return take;
    };
    l->onTouchMoved = [&log, name](engine::Touch*, engine::Event*) { log += name + "m "; };
    l->onTouchEnded = [&log, name](engine::Touch*, engine::Event*) { log += name + "e "; };
    Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, node);
    return l;
  }
};

TEST(EventDispatcher, TopmostNodeHearsFirstAndSwallowingStopsTheRest) {
  World w;
  std::string log;
  Node* below = Node::create();
  Node* above = Node::create();
  w.scene->addChild(below, 1);
  w.scene->addChild(above, 2);
  w.listen(below, "B", true, false, log);
  w.listen(above, "A", true, false, log);
  w.h.tap({10, 10});
  // The node with z 2 hears every phase before the one with z 1, although it was registered
  // second.
  EXPECT_EQ(log, "Ab Bb Ae Be ");
  log.clear();
  // Only the listener goes; the node stays in the scene and gets the swallowing one instead.
  Director::instance().getEventDispatcher().removeEventListenersForTarget(above);
  w.listen(above, "S", true, true, log);
  w.h.touchDown({1, 1});
  w.h.touchMove({2, 2});
  w.h.touchUp({2, 2});
  // B is still registered, but a swallowed touch reaches it in none of its phases.
  EXPECT_EQ(log, "Sb Sm Se ");
}

TEST(EventDispatcher, OnlyListenersThatTookTheTouchHearMovedAndEnded) {
  World w;
  std::string log;
  Node* a = Node::create();
  Node* b = Node::create();
  w.scene->addChild(a, 1);
  w.scene->addChild(b, 2);
  w.listen(a, "A", true, false, log);
  w.listen(b, "B", false, false, log);
  w.h.tap({0, 0});
  // B is on top and is asked first. Its refusal neither stops the touch from going on to A nor
  // lets B hear the end.
  EXPECT_EQ(log, "Bb Ab Ae ");
}

TEST(EventDispatcher, PausedNotRunningAndDisabledListenersHearNothing) {
  World w;
  std::string log;
  Node* paused = Node::create();
  Node* child = Node::create();
  Node* offstage = Node::create();
  Node* disabled = Node::create();
  w.scene->addChild(paused);
  paused->addChild(child);
  w.scene->addChild(disabled);
  w.listen(paused, "P", true, false, log);
  w.listen(child, "C", true, false, log);
  // This node is never added to the scene, so it is not running even though its listener is
  // registered.
  w.listen(offstage, "O", true, false, log);
  w.listen(disabled, "D", true, false, log)->setEnabled(false);
  paused->pause();
  w.h.tap({0, 0});
  EXPECT_EQ(log, "Cb Ce ");  // a paused parent does not hold its child's listener
  log.clear();
  // Switches off the dispatcher as a whole, which silences the child that was heard a moment ago.
  Director::instance().getEventDispatcher().setEnabled(false);
  w.h.tap({0, 0});
  EXPECT_EQ(log, "");
}

TEST(EventDispatcher, ListenersMayRemoveThemselvesAndOthersWhileDispatching) {
  World w;
  std::string log;
  Node* a = Node::create();
  Node* b = Node::create();
  w.scene->addChild(a, 2);
  w.scene->addChild(b, 1);
  auto* la = w.listen(a, "A", true, false, log);
  w.listen(b, "B", true, false, log);
  // Replaces only the began handler set by listen. The ended handler would still write "Ae ", so
  // its absence from the log shows that the listener really was removed.
  la->onTouchBegan = [&](engine::Touch*, engine::Event*) {
    log += "Ab ";
    // A has the higher z and runs first, so B's listener disappears during the dispatch, before
    // its turn.
    b->removeFromParent();  // cleans up b's listener
    a->removeFromParent();  // and its own node
    return true;
  };
  w.h.tap({0, 0});
  EXPECT_EQ(log, "Ab ");
  // Runs a full frame after the removals, since autoreleased objects are let go at the end of a
  // frame.
  w.h.step();
}

TEST(EventDispatcher, OneTouchAtATime) {
  World w;
  std::string log;
  Node* n = Node::create();
  w.scene->addChild(n);
  w.listen(n, "N", true, false, log);
  w.h.touchDown({1, 1});
  w.h.touchDown({2, 2});  // a second finger while the first is down is ignored
  // Ends the one active touch, although the point differs from where it began.
  w.h.touchUp({3, 3});
  w.h.touchUp({4, 4});  // an end or a move with no touch down is ignored
  w.h.touchMove({5, 5});
  EXPECT_EQ(log, "Nb Ne ");
  w.h.tap({6, 6});  // once the first is up, a new one starts
  EXPECT_EQ(log, "Nb Ne Nb Ne ");
}

TEST(EventDispatcher, TouchCarriesPreviousLocationAndDelta) {
  World w;
  Node* n = Node::create();
  w.scene->addChild(n);
  engine::Vec2 delta, previous;
  auto* l = EventListenerTouchOneByOne::create();
  // Must return true: a listener that refuses the touch gets no moves.
  l->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
  l->onTouchMoved = [&](engine::Touch* t, engine::Event*) {
    delta = t->getDelta();
    previous = t->getPreviousLocation();
  };
  Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, n);
  w.h.touchDown({100, 100});
  w.h.touchMove({130, 90});
  // From (100,100) to (130,90): x grows by 30 and y falls by 10.
  EXPECT_EQ(delta, engine::Vec2(30, -10));
  EXPECT_EQ(previous, engine::Vec2(100, 100));
  w.h.touchUp({130, 90});
}

TEST(EventDispatcher, BackKeyReachesKeyListeners) {
  World w;
  int backs = 0;
  auto* keys = engine::EventListenerKeyboard::create();
  // Reacts to the release, so a single back() has to deliver exactly one release of the Back key.
  keys->onKeyReleased = [&](engine::KeyCode k, engine::Event*) {
    if (k == engine::KeyCode::Back) ++backs;
  };
  Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, w.scene);
  w.h.back();
  EXPECT_EQ(backs, 1);
}

}  // namespace
