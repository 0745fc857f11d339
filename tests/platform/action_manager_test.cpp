// The action manager: tags, counts, pausing, and callbacks that change actions and nodes while
// the manager steps them.

#include "tests/platform/action_fixture.h"

namespace {
using namespace engine;
using action_test::ActionTest;
using action_test::Log;
using action_test::Probe;
using action_test::Watched;

// Two actions share tag 2 to show which calls act on one match and which on all of them. The
// delays are long enough that none ends by itself during the test.
TEST_F(ActionTest, TagsFindCountAndStopActions) {
  Node* node = addNode();
  Action* one = DelayTime::create(5);
  Action* two = DelayTime::create(5);
  Action* three = DelayTime::create(5);
  one->setTag(1);
  two->setTag(2);
  three->setTag(2);
  node->runAction(one);
  node->runAction(two);
  node->runAction(three);
  EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
  // With several matches the lookup returns the one that was run first.
  EXPECT_EQ(node->getActionByTag(2), two);
  EXPECT_EQ(node->getActionByTag(7), nullptr);
  // Stops a single match, the first, so the lookup now finds `three`.
  node->stopActionByTag(2);
  EXPECT_EQ(node->getActionByTag(2), three);
  // A stopped action can be run again. No frame has passed since `two` was created, so its
  // autorelease is still pending and the pointer is good without a reference held here.
  node->runAction(two);
  node->stopAllActionsByTag(2);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  EXPECT_EQ(node->getActionByTag(1), one);
  h_.step();
  node->stopAllActions();
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  // Steps once more so the manager also passes over a node whose actions were stopped between
  // frames.
  h_.step();
}

// Time spent paused or outside the running scene doesn't count for an action. The first probe has
// used 0.5 of its 1 s, so after 3 s of pause it still needs exactly 30 frames.
TEST_F(ActionTest, PausedNodesAndNodesOutsideTheSceneHoldTheirActions) {
  Log log;
  Node* node = addNode();
  node->runAction(Probe::create(1, "p", &log));
  h_.runFor(0.5);
  node->pause();
  log.clear();
  h_.runFor(3);
  EXPECT_TRUE(log.empty());
  node->resume();
  EXPECT_EQ(framesUntil([&] { return node->getNumberOfRunningActions() == 0; }), 30);

  // Without a parent nothing else owns this node, so the test keeps a reference to it through the
  // frames.
  RefPtr<Node> outside(Node::create());
  outside->runAction(Probe::create(0.5f, "o", &log));
  // Running an action starts it at once, even outside the scene. That start is cleared from the
  // log so that only updates could fill it again.
  log.clear();
  h_.runFor(1);
  EXPECT_TRUE(log.empty());
  scene_->addChild(outside.get());
  // The full 0.5 s is still to run, 30 frames, since none of the second before counted.
  EXPECT_EQ(framesUntil([&] { return outside->getNumberOfRunningActions() == 0; }), 30);
}

// A node removed by its own callback has to survive until its step is over, because the callback
// and the sequence still use it. Removal cleans up its actions, so the second callback must not
// run.
TEST_F(ActionTest, CallbackRemovingItsOwnTargetEndsTheSequenceAndFreesTheNodeAfterwards) {
  bool destroyed = false;
  bool after = false;
  Node* node = Watched::create(&destroyed);
  scene_->addChild(node);
  node->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] {
                                      node->removeFromParent();
                                      EXPECT_FALSE(destroyed);  // still being stepped
                                      node->setPosition(1, 1);
                                    }),
                                    CallFunc::create([&] { after = true; })}));
  h_.runFor(1);
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(after);
}

// Removing the parent also cleans up the child whose action is being stepped: `calls` stays at 1
// and both nodes are freed once the step is over.
TEST_F(ActionTest, CallbackRemovingItsTargetsParentAndWithoutCleanup) {
  bool parentGone = false, childGone = false;
  int calls = 0;
  Node* parent = Watched::create(&parentGone);
  Node* child = Watched::create(&childGone);
  scene_->addChild(parent);
  parent->addChild(child);
  child->runAction(Sequence::create({CallFunc::create([&] {
                                       ++calls;
                                       parent->removeFromParent();
                                     }),
                                     CallFunc::create([&] { ++calls; })}));
  // Removal without clean-up keeps the actions: the node finishes its step, then goes.
  bool kept = false, keptGone = false;
  Node* loose = Watched::create(&keptGone);
  scene_->addChild(loose);
  loose->runAction(
      Sequence::create({CallFunc::create([&] { loose->removeFromParentAndCleanup(false); }),
                        CallFunc::create([&] { kept = true; })}));
  // The callbacks take no time, but freeing the nodes is only checked after two frames, not inside
  // the step that removes them.
  h_.step();
  h_.step();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(parentGone);
  EXPECT_TRUE(childGone);
  EXPECT_TRUE(kept);
  EXPECT_TRUE(keptGone);
}

// Stopping everything from within a nested sequence must end the inner sequence, the outer one
// around it and the node's second action, all in the same step. Of the four notes only "seq" is
// logged.
TEST_F(ActionTest, StoppingAllActionsInsideCallbacksStopsTheRestOfTheStep) {
  Log log;
  Node* node = addNode();
  auto stopAll = [&] { return CallFunc::create([&] { node->stopAllActions(); }); };
  // Captures `what` by copy, since the callback runs long after this call has returned, and the
  // log by reference, since it lives as long as the test.
  auto note = [&](const char* what) {
    return CallFunc::create([&log, what] { log.push_back(what); });
  };
  node->runAction(Sequence::create(
      {note("seq"), Sequence::create({stopAll(), note("inner after")}), note("outer after")}));
  node->runAction(note("second action"));
  h_.step();
  EXPECT_EQ(log, (Log{"seq"}));

  Node* other = addNode();
  other->runAction(Spawn::create(
      {note("spawn"), CallFunc::create([&] { other->stopAllActions(); }), note("spawn after")}));
  // This repeat is a second action of the same node, so the stop inside the spawn must keep it
  // from logging even its first "round".
  other->runAction(Repeat::create(
      Sequence::create({note("round"), CallFunc::create([&] { other->stopAllActions(); })}), 5));
  h_.step();
  EXPECT_EQ(log, (Log{"seq", "spawn"}));
  EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
}

// The callback stops and reruns the very sequence that is calling it. The reference held in
// `sequence` keeps it alive between the two calls, and the count limits the restart to the first
// call.
TEST_F(ActionTest, CallbackMayRestartItsOwnSequence) {
  int calls = 0;
  Node* node = addNode();
  RefPtr<Sequence> sequence;
  sequence = Sequence::create({CallFunc::create([&] {
                                 if (++calls == 1) {
                                   node->stopAllActions();
                                   node->runAction(sequence.get());
                                 }
                               }),
                               DelayTime::create(1)});
  node->runAction(sequence.get());
  h_.step();
  // The restarted sequence waits for the next frame; stepping it again in this one would already
  // make two calls.
  EXPECT_EQ(calls, 1);
  h_.step();
  EXPECT_EQ(calls, 2);
  // The callback takes no time, so the frame of the second call also counts as the first of the
  // delay's 60. That leaves 59.
  EXPECT_EQ(framesUntil([&] { return node->getNumberOfRunningActions() == 0; }), 59);
}

// The first node got its action earlier and is stepped earlier, so it removes the second before
// that one's turn. The log is cleared after the probe's start, and any line in it would mean that
// a removed node was still stepped.
TEST_F(ActionTest, CallbackRemovingAnotherSteppedNodeSkipsItsActions) {
  Log log;
  bool gone = false;
  Node* first = addNode();
  Node* second = Watched::create(&gone);
  scene_->addChild(second);
  first->runAction(CallFunc::create([&] { second->removeFromParent(); }));
  second->runAction(Probe::create(1, "second", &log));
  second->runAction(CallFunc::create([&] {
    first->runAction(CallFunc::create([] {}));  // never reached
  }));
  log.clear();
  h_.step();
  EXPECT_TRUE(gone);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(first->getNumberOfRunningActions(), 0u);
}

// Both calls in the callback change the node's list of actions while it is being stepped. The
// probes need about 0.2 s together, and the delay of 5 s can only be gone after 0.5 s because its
// tag was stopped.
TEST_F(ActionTest, CallbacksMayStartAndStopOtherActionsOfTheirTarget) {
  Log log;
  Node* node = addNode();
  node->runAction(Sequence::create({Probe::create(0.1f, "a", &log), CallFunc::create([&] {
                                      node->runAction(Probe::create(0.1f, "b", &log));
                                      node->stopActionByTag(9);
                                    })}));
  Action* tagged = node->runAction(DelayTime::create(5));
  tagged->setTag(9);
  h_.runFor(0.5);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(std::count(log.begin(), log.end(), "b stop"), 1);
}

}  // namespace
