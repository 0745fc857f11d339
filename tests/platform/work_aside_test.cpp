#include "platform/engine/work_aside.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Every worker is kept busy until the gate opens, so work queued meanwhile waits in its queue.
struct Gate {
  std::promise<void> open;
  std::shared_future<void> opened = open.get_future().share();
  Gate() {
    for (int i = 0; i < 8; ++i) {
      engine::WorkerPool::instance().run([opened = opened] { opened.wait(); });
    }
  }
  ~Gate() { release(); }
  void release() {
    if (!released) open.set_value();
    released = true;
  }
  bool released = false;
};

TEST(WorkAside, RunsOnceOnWhicheverComesFirstAndCanBeHurriedOrCancelled) {
  std::mutex mutex;
  std::vector<std::string> ran;
  auto note = [&](const char* name) {
    return [&, name] {
      std::lock_guard lock(mutex);
      ran.push_back(name);
      return std::string(name);
    };
  };
  Gate gate;
  engine::WorkAside<std::string> taken(note("taken"));
  engine::WorkAside<std::string> late(note("late"));
  engine::WorkAside<std::string> hurried(note("hurried"));
  engine::WorkAside<std::string> cancelled(note("cancelled"));
  EXPECT_FALSE(taken.done());
  // Taken before a worker got to it: it runs here, and the worker later finds nothing to do.
  EXPECT_EQ(taken.take(), "taken");
  EXPECT_FALSE(cancelled.cancel().has_value());
  hurried.hurry();
  gate.release();
  EXPECT_EQ(late.take(), "late");
  EXPECT_EQ(hurried.take(), "hurried");
  // The queue drains; the cancelled work never ran, and none ran twice.
  engine::WorkAside<std::string>(note("last")).take();
  std::lock_guard lock(mutex);
  std::sort(ran.begin(), ran.end());
  EXPECT_EQ(ran, (std::vector<std::string>{"hurried", "last", "late", "taken"}));
}

TEST(WorkerPool, WorkQueuedFirstRunsBeforeTheWorkWaiting) {
  engine::WorkerPool pool(1);
  std::promise<void> open;
  pool.run([opened = open.get_future().share()] { opened.wait(); });
  std::vector<int> order;  // written by the one worker only
  std::promise<void> done;
  pool.run([&] { order.push_back(1); });
  pool.run([&] {
    order.push_back(2);
    done.set_value();
  });
  pool.runFirst([&] { order.push_back(3); });
  open.set_value();
  done.get_future().wait();
  EXPECT_EQ(order, (std::vector<int>{3, 1, 2}));
}

}  // namespace
