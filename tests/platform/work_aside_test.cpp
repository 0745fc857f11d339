#include "platform/engine/work_aside.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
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

TEST(WorkAside, RunsOnceOnWhicheverComesFirstAndCanBeHurriedOrAbandoned) {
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
  engine::WorkAside<std::string> abandoned(note("abandoned"));
  EXPECT_FALSE(taken.done());
  // Taken before a worker got to it: it runs here, and the worker later finds nothing to do.
  EXPECT_EQ(taken.take(), "taken");
  EXPECT_FALSE(abandoned.abandon().has_value());
  hurried.hurry();
  gate.release();
  EXPECT_EQ(late.take(), "late");
  EXPECT_EQ(hurried.take(), "hurried");
  // The queue drains; the abandoned work never ran, and none ran twice.
  engine::WorkAside<std::string>(note("last")).take();
  std::lock_guard lock(mutex);
  std::sort(ran.begin(), ran.end());
  EXPECT_EQ(ran, (std::vector<std::string>{"hurried", "last", "late", "taken"}));
}

TEST(WorkAside, AbandoningNeverWaitsAndTheResultIsDestroyedWhereTheWorkFinishes) {
  // Tells the thread it is destroyed on.
  struct Probe {
    explicit Probe(std::promise<std::thread::id>& promise) : gone(promise) {}
    std::promise<std::thread::id>& gone;
    ~Probe() { gone.set_value(std::this_thread::get_id()); }
  };
  std::promise<std::thread::id> gone;
  std::promise<void> started, proceed;
  {
    engine::WorkAside<std::shared_ptr<Probe>> running([&, go = proceed.get_future().share()] {
      started.set_value();
      go.wait();
      return std::make_shared<Probe>(gone);
    });
    started.get_future().wait();
    // The work is under way on a worker and cannot finish yet: abandoning it answers at once.
    EXPECT_FALSE(running.abandon().has_value());
  }
  proceed.set_value();
  EXPECT_NE(gone.get_future().get(), std::this_thread::get_id());

  // Work already finished gives its result back to be disposed of by whoever abandons it.
  engine::WorkAside<int> finished([] { return 7; });
  while (!finished.done()) std::this_thread::yield();
  EXPECT_EQ(finished.abandon(), 7);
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
