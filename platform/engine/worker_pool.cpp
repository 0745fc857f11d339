/*
 * Work passes through one mutex-guarded deque: callers add at either end and wake a worker, and
 * each worker loops in serve(), taking from the front.
 */
#include "platform/engine/worker_pool.h"

#include <algorithm>

namespace engine {

// Clamping before subtracting keeps an unknown core count, reported as 0, at one worker; 8 cores
// give 5 - 1 = 4.
WorkerPool& WorkerPool::instance() {
  // One core is left to the frame thread.
  static auto* pool = new WorkerPool(std::clamp(std::thread::hardware_concurrency(), 2u, 5u) - 1);
  return *pool;
}

WorkerPool::WorkerPool(unsigned threads) {
  for (unsigned i = 0; i < std::max(threads, 1u); ++i) {
    workers_.emplace_back([this](std::stop_token stop) { serve(stop); });
  }
}

WorkerPool::~WorkerPool() {
  for (std::jthread& worker : workers_) worker.request_stop();
  workers_.clear();
}

void WorkerPool::run(std::function<void()> work) {
  queue(std::move(work), false);
}

void WorkerPool::runFirst(std::function<void()> work) {
  queue(std::move(work), true);
}

void WorkerPool::queue(std::function<void()> work, bool first) {
  {
    std::lock_guard lock(mutex_);
    if (first) {
      queue_.push_front(std::move(work));
    } else {
      queue_.push_back(std::move(work));
    }
  }
  ready_.notify_one();
}

void WorkerPool::serve(std::stop_token stop) {
  for (;;) {
    std::function<void()> work;
    {
      std::unique_lock lock(mutex_);
      if (!ready_.wait(lock, stop, [this] { return !queue_.empty(); })) return;
      work = std::move(queue_.front());
      queue_.pop_front();
    }
    // Runs with the mutex released, so the work can itself queue more work without deadlocking.
    work();
  }
}

}  // namespace engine
