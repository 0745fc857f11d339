/*
 * Checks how keyed animations pose a skeleton, along two paths. Some tests apply an animation at a
 * chosen time onto a freshly reset pose and compare bones, slots and draw order with hand-worked
 * values or with a separately sampled curve. Others drive an AnimationState, where update moves
 * the tracks on in time and apply then writes the result into the pose, so a change of time shows
 * in the pose only after apply. GoogleTest builds a new fixture object for each test, so poses and
 * queues do not carry over between tests.
 */
#include "platform/skeleton/animation_state.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/log.h"
#include "platform/skeleton/skeleton.h"

namespace {

// ZEN_TEST_FIXTURES has to be defined by the build as the directory that holds the skeleton
// folder.
std::string fixture(const std::string& name) {
  return std::string(ZEN_TEST_FIXTURES) + "/skeleton/" + name;
}

// The eased fraction at time fraction t of the curve (0,0) (x1,y1) (x2,y2) (1,1), found by
// sampling the curve densely.
float sampledBezier(float x1, float y1, float x2, float y2, float t) {
  // bestX starts outside the curve's 0 to 1 range, so for a t within that range a real sample is
  // sure to replace it.
  double bestX = 2, bestY = 0;
  for (int i = 0; i <= 100000; ++i) {
    // s is the curve's own parameter, not time. The end points (0,0) and (1,1) drop the first
    // Bezier term and leave a bare s cubed as the last. For (0.25,0) (0.75,1) at s = 0.5, x is
    // 0.09375 + 0.28125 + 0.125 = 0.5.
    double s = i / 100000.0, u = 1 - s;
    double x = 3 * u * u * s * x1 + 3 * u * s * s * x2 + s * s * s;
    // Keeps y from the sample whose x lies nearest to t, which avoids solving the cubic. Steps of
    // 1/100000 leave an error far below the 1e-3 tolerance the tests use.
    if (std::abs(x - t) < std::abs(bestX - t)) {
      bestX = x;
      bestY = 3 * u * u * s * y1 + 3 * u * s * s * y2 + s * s * s;
    }
  }
  return static_cast<float>(bestY);
}

class SkeletonAnimation : public ::testing::Test {
 protected:
  // Must stay declared before pose and state: members are initialised in declaration order, and
  // both of those are constructed from it.
  std::shared_ptr<const skeleton::SkeletonData> data = skeleton::SkeletonData::load(
      fixture("hero.json"), skeleton::Atlas::load(fixture("hero.atlas")));
  skeleton::Skeleton pose{data};
  skeleton::AnimationState state{data};

  // Poses the skeleton with `name` at `time` seconds.
  void poseAt(const char* name, float time) {
    // An animation writes only what it keys, so without this reset the values of an earlier call
    // would remain in the pose. The name must exist in the fixture, because findAnimation gives
    // null for an unknown one.
    pose.setToSetupPose();
    data->findAnimation(name)->apply(pose, time);
  }
  // Returns the live bone of the pose, so it has to be read after the apply under test. The name
  // must exist, as the result is dereferenced at once.
  skeleton::Bone& bone(const char* name) { return *pose.findBone(name); }
  skeleton::Slot& slot(const char* name) { return *pose.findSlot(name); }
};

TEST_F(SkeletonAnimation, SteppedThenLinearRotation) {
  // The first stretch is stepped: 90 holds up to 0.49 s and jumps to 120 at 0.5 s. From there it
  // falls linearly to 90 at 1 s, so halfway, at 0.75 s, it is 105. The last value then holds at
  // 1.5 s.
  const float cases[][2] = {{0, 90},      {0.25f, 90}, {0.49f, 90}, {0.5f, 120},
                            {0.75f, 105}, {1, 90},     {1.5f, 90}};
  for (const auto& [time, rotation] : cases) {
    poseAt("walk", time);
    EXPECT_NEAR(bone("arm").rotation, rotation, 1e-4) << time;
  }
}

// The hip's setup y is 10, so the 20 at 0.5 s is 10 plus a half-finished key offset of 10, and the
// final 30 is 10 plus the full offset of 20.
TEST_F(SkeletonAnimation, LinearTranslationAddsToTheSetupPose) {
  poseAt("walk", 0.5f);
  EXPECT_FLOAT_EQ(bone("hip").x, 5);
  EXPECT_FLOAT_EQ(bone("hip").y, 20);
  poseAt("walk", 1.8f);  // after the last key the last value holds
  EXPECT_FLOAT_EQ(bone("hip").x, 10);
  EXPECT_FLOAT_EQ(bone("hip").y, 30);
}

TEST_F(SkeletonAnimation, TranslationIsScaledWithTheData) {
  auto scaled = skeleton::SkeletonData::load(fixture("hero.json"),
                                             skeleton::Atlas::load(fixture("hero.atlas")), 2);
  // Load scale 2 has to double the key offsets as well as the setup position: y is 2 * (10 + 20) =
  // 60. Scaling the setup position alone would give 20 + 20 = 40.
  skeleton::Skeleton big(scaled);
  scaled->findAnimation("walk")->apply(big, 1);
  EXPECT_FLOAT_EQ(big.findBone("hip")->x, 20);
  EXPECT_FLOAT_EQ(big.findBone("hip")->y, 60);
}

TEST_F(SkeletonAnimation, BezierScaleMultipliesTheSetupPose) {
  for (float time : {0.3f, 0.5f, 1.0f, 1.7f}) {
    poseAt("walk", time);
    // The scale keys span 0 to 2 s, so time / 2 is the fraction along the curve. At 1 s that is
    // 0.5 and f is 0.5 too: scaleX is the setup 2 times 1.5, which is 3, and scaleY is 1 times 2.
    float f = sampledBezier(0.25f, 0, 0.75f, 1, time / 2);
    EXPECT_NEAR(bone("head").scaleX, 2 * (1 + f), 1e-3) << time;
    EXPECT_NEAR(bone("head").scaleY, 1 + 2 * f, 1e-3) << time;
  }
}

TEST_F(SkeletonAnimation, ShearBeforeItsFirstKeyIsTheSetupValue) {
  poseAt("walk", 0.25f);
  EXPECT_FLOAT_EQ(bone("head").shearX, 0);
  poseAt("walk", 1);
  EXPECT_FLOAT_EQ(bone("head").shearX, 10);
}

TEST_F(SkeletonAnimation, ColourWithSeparateCurveNumbers) {
  for (float time : {0.2f, 0.5f, 0.9f}) {
    poseAt("idle", time);
    // Green and alpha fall from 1 to 0 over the first second. The slot's setup colour has green 0
    // and alpha 128/255, so these values come out only if the keys replace the setup colour
    // instead of multiplying it.
    float level = 1 - sampledBezier(0.5f, 0, 0.5f, 1, time);
    EXPECT_NEAR(slot("arm").color.g, level, 1e-3) << time;
    EXPECT_NEAR(slot("arm").color.a, level, 1e-3) << time;
  }
}

TEST_F(SkeletonAnimation, AttachmentKeys) {
  // Slot 1 is the arm, the second slot in file order. The attachments are compared by address, so
  // the slot must point at the skin's own objects.
  const auto* setup = data->defaultSkin()->find(1, "arm");
  const auto* up = data->defaultSkin()->find(1, "arm-up");
  // Attachment keys switch without blending and hold until the next key. The null cases are a key
  // that empties the slot, which differs from falling back to the setup attachment.
  const std::pair<float, const skeleton::RegionAttachment*> cases[] = {
      {0.1f, setup}, {0.25f, up}, {0.6f, up}, {0.75f, nullptr}, {1.4f, nullptr}};
  for (const auto& [time, attachment] : cases) {
    poseAt("idle", time);
    EXPECT_EQ(slot("arm").attachment, attachment) << time;
  }
}

TEST_F(SkeletonAnimation, DrawOrderKeys) {
  // The order lists slot indices: body 0, arm 1, head 2. At 0.4 s no key has been reached, so file
  // order stands. By 1.2 s a later key has undone the move.
  poseAt("idle", 0.4f);
  EXPECT_EQ(pose.drawOrder(), (std::vector<int>{0, 1, 2}));
  poseAt("idle", 0.6f);
  EXPECT_EQ(pose.drawOrder(), (std::vector<int>{1, 2, 0}));  // body moved two places up
  poseAt("idle", 1.2f);
  EXPECT_EQ(pose.drawOrder(), (std::vector<int>{0, 1, 2}));
}

TEST_F(SkeletonAnimation, OlderFilesRotateTheShortWay) {
  poseAt("jump", 0.5f);
  // A whole turn more or less is the same direction, so fmod folds 360 onto 0. Together with 355
  // at 0.25 s this shows the bone passing up through 360 by a few degrees instead of swinging back
  // the long way.
  EXPECT_NEAR(std::fmod(bone("hip").rotation, 360.0f), 0, 1e-3);
  poseAt("jump", 0.25f);
  EXPECT_NEAR(bone("hip").rotation, 355, 1e-3);
}

// This has a suite name of its own because GoogleTest does not allow TEST and TEST_F to share one.
TEST(SkeletonAnimationCurves, AbsoluteCurveListsOfNewerFiles) {
  auto data = skeleton::SkeletonData::load(fixture("hero4.json"),
                                           skeleton::Atlas::load(fixture("hero4.atlas")));
  ASSERT_NE(data, nullptr);
  skeleton::Skeleton pose(data);
  for (float time : {0.25f, 0.5f, 0.8f}) {
    // The pose is not reset between rounds, so apply must work from the setup values. If it added
    // to the current pose, y would grow with every round.
    data->findAnimation("spin")->apply(pose, time);
    float f = sampledBezier(0.25f, 0, 0.75f, 1, time);
    // At 0.5 s f is 0.5, giving a rotation of 50, a y of 30 and, on its linear run, an alpha of
    // 0.75. The wider 1e-2 tolerance allows for values up to 100 times larger than f.
    EXPECT_NEAR(pose.findBone("hip")->rotation, 100 * f, 1e-2) << time;
    EXPECT_NEAR(pose.findBone("hip")->y, 10 + 40 * f, 1e-2) << time;
    EXPECT_FLOAT_EQ(pose.findBone("hip")->x, 0);
    EXPECT_NEAR(pose.findSlot("body")->color.a, 1 - time / 2, 1e-4) << time;
  }
}

TEST_F(SkeletonAnimation, QueuedBehindANonLoopingEntryStartsAtItsEnd) {
  ASSERT_NE(state.setAnimation(0, "walk", false), nullptr);
  // A delay of 0 means starting when the entry in front ends, not at once.
  const skeleton::TrackEntry* queued = state.addAnimation(0, "idle", false, 0);
  ASSERT_NE(queued, nullptr);
  EXPECT_EQ(state.current(0)->name(), "walk");
  EXPECT_FLOAT_EQ(state.current(0)->duration(), 2);
  EXPECT_TRUE(state.current(0)->hasNext());

  state.update(1.9f);
  EXPECT_EQ(state.current(0)->name(), "walk");
  // 1.9 + 0.2 is 0.1 past the end of the 2 s walk. That remainder goes to the queued entry, so no
  // time is lost at the switch.
  state.update(0.2f);
  ASSERT_EQ(state.current(0), queued);
  EXPECT_NEAR(queued->trackTime(), 0.1f, 1e-5);
  EXPECT_FALSE(queued->hasNext());
  // This is the first apply, made after walk has already left the track, so the state still has to
  // write walk's end pose before it applies idle on top.
  state.apply(pose);
  EXPECT_FLOAT_EQ(bone("hip").x, 10);  // walk's end pose where idle keys nothing
  EXPECT_EQ(pose.drawOrder(), (std::vector<int>{0, 1, 2}));
}

TEST_F(SkeletonAnimation, QueuedBehindALoopStartsWhenTheRunningIterationEnds) {
  state.setAnimation(0, "jump", true);
  // jump lasts 1 s. The clock goes from 2.3 to 2.9, still inside the third iteration, and then to
  // 3.1, which leaves walk 0.1 s in.
  state.update(2.3f);  // the third iteration, which ends at 3
  state.addAnimation(0, "walk", false, 0);
  state.update(0.6f);
  EXPECT_EQ(state.current(0)->name(), "jump");
  state.update(0.2f);
  EXPECT_EQ(state.current(0)->name(), "walk");
  EXPECT_NEAR(state.current(0)->trackTime(), 0.1f, 1e-5);
}

TEST_F(SkeletonAnimation, LoopQueuedBehindAnotherEntryRunsOneIterationFromItsStart) {
  state.setAnimation(0, "walk", false);
  state.addAnimation(0, "jump", true, 0);
  // idle is queued behind a loop that has not started, so there is no running iteration to wait
  // for. The loop gets one full pass, from 2 s to 3 s: it still plays at 2.9, and at 3.1 idle is
  // 0.1 s in.
  state.addAnimation(0, "idle", false, 0);
  state.update(2.0f);
  EXPECT_EQ(state.current(0)->name(), "jump");
  EXPECT_TRUE(state.current(0)->hasNext());
  state.update(0.9f);
  EXPECT_EQ(state.current(0)->name(), "jump");
  state.update(0.2f);
  EXPECT_EQ(state.current(0)->name(), "idle");
  EXPECT_NEAR(state.current(0)->trackTime(), 0.1f, 1e-5);
}

TEST_F(SkeletonAnimation, NonLoopingEndLeavesTheTrackEmptyAndThePoseWhereItEnded) {
  state.setAnimation(0, "walk", false);
  state.update(1.5f);
  state.apply(pose);
  state.update(1.0f);
  EXPECT_EQ(state.current(0), nullptr);
  // The track is already empty, yet this apply must still write the end pose. The pose was last
  // written at 1.5 s, before the scale keys finished.
  state.apply(pose);
  EXPECT_FLOAT_EQ(bone("hip").x, 10);
  EXPECT_NEAR(bone("head").scaleY, 3, 1e-4);  // the end of the scale keys, not 2.5 seconds in
  state.update(1.0f);
  state.apply(pose);
  // apply changes local values only, so worldY is stale until the world transforms are computed
  // again.
  pose.updateWorldTransform();
  EXPECT_NEAR(bone("head").scaleY, 3, 1e-4);
  EXPECT_FLOAT_EQ(bone("hip").worldY, 30);
}

TEST_F(SkeletonAnimation, LoopWrapsAndDelayedStartOnAnEmptyTrack) {
  state.setAnimation(0, "walk", true);
  // 2.5 s into a 2 s loop is 0.5 s into the second pass, where the arm is at 120.
  state.update(2.5f);
  state.apply(pose);
  EXPECT_NEAR(bone("arm").rotation, 120, 1e-4);
  EXPECT_NE(state.current(0), nullptr);

  state.addAnimation(1, "jump", false, 0.5f);
  // On an empty track the new entry becomes current at once, even while its delay is still
  // running.
  EXPECT_EQ(state.current(1)->name(), "jump");
  state.update(0.25f);
  pose.setToSetupPose();
  state.apply(pose);
  EXPECT_FLOAT_EQ(bone("hip").rotation, 0);  // still waiting for its delay
  // 0.75 s have passed since queuing. Less the 0.5 s delay, jump is at 0.25 s, where the hip is at
  // 355.
  state.update(0.5f);
  state.apply(pose);
  EXPECT_NEAR(bone("hip").rotation, 355, 1e-3);
}

TEST_F(SkeletonAnimation, HigherTracksApplyOverLowerOnes) {
  state.setAnimation(0, "walk", true);
  // Track 0 moves on before track 1 is set, so the same animation stands at two different times
  // and the winner can be told by its value: 120 from track 0, 90 from track 1.
  state.update(0.5f);
  state.setAnimation(1, "walk", true);
  state.apply(pose);
  EXPECT_NEAR(bone("arm").rotation, 90, 1e-4);  // track 1 at 0 s, not track 0 at 0.5 s
}

TEST_F(SkeletonAnimation, TimeScaleSlowsEveryTrack) {
  state.setTimeScale(0.5f);
  state.setAnimation(0, "walk", false);
  state.update(1.0f);
  EXPECT_NEAR(state.current(0)->trackTime(), 0.5f, 1e-6);
  state.apply(pose);
  EXPECT_NEAR(bone("arm").rotation, 120, 1e-4);
}

TEST_F(SkeletonAnimation, SetReplacesTheQueueAndClearingEmptiesTracks) {
  state.setAnimation(0, "walk", false);
  state.addAnimation(0, "idle", false, 0);
  state.setAnimation(0, "jump", true);
  EXPECT_EQ(state.current(0)->name(), "jump");
  EXPECT_FALSE(state.current(0)->hasNext());

  state.setAnimation(1, "idle", true);
  state.clearTrack(0);
  EXPECT_EQ(state.current(0), nullptr);
  EXPECT_NE(state.current(1), nullptr);
  state.clearTracks();
  EXPECT_EQ(state.current(1), nullptr);
  // Asking for a track that was never used gives null, just like a cleared one.
  EXPECT_EQ(state.current(7), nullptr);
}

TEST_F(SkeletonAnimation, UnknownNamesAndTracksGiveNullAndALogLine) {
  // The capture has to exist before the failing calls, so that it sees their lines.
  engine::LogCapture log;
  EXPECT_EQ(state.setAnimation(0, "fly", false), nullptr);
  EXPECT_EQ(state.addAnimation(0, "fly", false, 0), nullptr);
  EXPECT_EQ(log.count("fly: no such animation"), 2);
  EXPECT_EQ(state.setAnimation(-1, "walk", false), nullptr);
  EXPECT_TRUE(log.contains("negative track"));
  EXPECT_EQ(state.current(0), nullptr);
}

}  // namespace
