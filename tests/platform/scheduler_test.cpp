/*
 * Drives a scheduler by hand with fixed time steps and checks when its callbacks run, so no real
 * clock is involved. Timers are known by a target address and a key, and the local ints serve as
 * targets for their addresses alone. Time passes only through update(), while tasks posted from
 * another thread wait for runFrameThreadTasks().
 */
#include "platform/engine/scheduler.h"

#include <gtest/gtest.h>

#include <thread>

namespace {
using engine::Scheduler;

constexpr float kDt = 1.0f / 60.0f;

// Frame numbers (1-based) on which a timer fires over `frames` frames.
std::vector<int> firingFrames(float interval, int repeat, float delay, int frames) {
  Scheduler s;
  int target = 0;
  int frame = 0;
  std::vector<int> fired;
  // The callback captures the frame counter by reference, so it records the frame whose update is
  // running. The loop sets the counter before each update, which makes the numbers start at 1.
  s.schedule([&](float) { fired.push_back(frame); }, &target, "t", interval, repeat, delay);
  for (frame = 1; frame <= frames; ++frame) s.update(kDt);
  return fired;
}

// At 60 frames a second an interval of 0.05 is three frames. The last case shows that leftover
// time is carried on: calls fall due at 0.02, 0.04 and 0.06 s, which are reached in frames 2, 3
// and 4. Counting afresh from each call would give 2, 4 and 6.
TEST(Scheduler, RepeatAndDelayRules) {
  struct Case {
    float interval;
    int repeat;
    float delay;
    std::vector<int> frames;
  } cases[] = {
      {0, -1, 0, {1, 2, 3, 4, 5, 6}},  // every frame
      {0.05f, -1, 0, {3, 6}},          // first call one interval in
      {0.05f, 1, 0, {3, 6}},           // repeat 1: two calls
      {0.05f, 0, 0, {3}},              // repeat 0: one call
      {0.05f, 1, 0.02f, {2, 5}},       // first at the delay, then each interval
      {0, 0, 0.05f, {3}},              // once after a delay
      {0, 0, 0, {1}},                  // once, next frame
      {0.02f, 2, 0, {2, 3, 4}},        // catches up at most one call a frame here
  };
  for (const auto& c : cases) {
    EXPECT_EQ(firingFrames(c.interval, c.repeat, c.delay, 6), c.frames)
        << "interval " << c.interval << " repeat " << c.repeat << " delay " << c.delay;
  }
}

TEST(Scheduler, LongStepsCatchUpMissedIntervals) {
  Scheduler s;
  int target = 0, calls = 0;
  s.schedule([&](float) { ++calls; }, &target, "t", 0.1f, -1, 0);
  s.update(0.35f);
  // Calls fall due at 0.1, 0.2 and 0.3 s; the remaining 0.05 s is not enough for a fourth.
  EXPECT_EQ(calls, 3);
}

TEST(Scheduler, ReschedulingReplacesIntervalRepeatAndDelay) {
  Scheduler s;
  int target = 0, first = 0, second = 0;
  s.schedule([&](float) { ++first; }, &target, "t", 0, -1, 0);
  s.update(kDt);
  // The same target and key name the same timer, so the new callback takes over with its own delay
  // and count. The ten updates go well past the single call due at 0.05 s.
  s.schedule([&](float) { ++second; }, &target, "t", 0, 0, 0.05f);
  for (int i = 0; i < 10; ++i) s.update(kDt);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

TEST(Scheduler, CancelFromInsideItselfAndFromAnotherCallback) {
  Scheduler s;
  int a = 0, b = 0;
  int calls = 0, otherCalls = 0;
  s.schedule(
      [&](float) {
        ++calls;
        s.unschedule(&a, "self");
        // The other timer was added second and has not had its turn in this frame, so a cancel
        // from here must stop even its first call.
        s.unschedule(&b, "other");
      },
      &a, "self", 0, -1, 0);
  s.schedule([&](float) { ++otherCalls; }, &b, "other", 0, -1, 0);
  for (int i = 0; i < 3; ++i) s.update(kDt);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(otherCalls, 0);
  EXPECT_FALSE(s.isScheduled(&a, "self"));
}

TEST(Scheduler, WhatACallbackSchedulesStartsNextFrame) {
  Scheduler s;
  int target = 0, inner = 0;
  s.scheduleOnce([&](float) { s.schedule([&](float) { ++inner; }, &target, "inner", 0, -1, 0); },
                 &target, "outer", 0);
  s.update(kDt);
  EXPECT_EQ(inner, 0);
  s.update(kDt);
  EXPECT_EQ(inner, 1);
}

TEST(Scheduler, UpdatesRunByPriorityBeforeTimersAndPausedTargetsStandStill) {
  Scheduler s;
  int a = 0, b = 0, c = 0;
  std::string order;
  s.schedule([&](float) { order += "T"; }, &c, "t", 0, -1, 0);
  s.scheduleUpdate(&a, 5, [&](float) { order += "a"; });
  s.scheduleUpdate(&b, -5, [&](float) { order += "b"; });
  s.update(kDt);
  EXPECT_EQ(order, "baT");
  s.pauseTarget(&c);
  s.update(kDt);
  // The paused target's timer adds no second T, while the two updates run again, lower priority
  // number first.
  EXPECT_EQ(order, "baTba");
}

TEST(Scheduler, FrameThreadTasksRunInArrivalOrder) {
  Scheduler s;
  std::vector<int> ran;
  std::thread other([&] {
    // Tasks are merely queued here, so the vector is touched by the main thread alone, and the
    // join ensures that all three have arrived before they are run.
    for (int i = 0; i < 3; ++i) s.performInFrameThread([&ran, i] { ran.push_back(i); });
  });
  other.join();
  s.runFrameThreadTasks();
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
}

}  // namespace
