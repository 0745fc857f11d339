#pragma once
// Threads that run work handed over by the frame thread, oldest first, so that slow work such as
// decoding pictures need not hold up a frame.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class WorkerPool {
 public:
  /// The process-wide pool, of one to four workers by the processor's cores; never destroyed, so
  /// that work still queued at exit is not lost to whoever waits for it.
  static WorkerPool& instance();

  /// Starts `threads` workers (at least one).
  explicit WorkerPool(unsigned threads);
  /// Lets the work that has started finish, drops the rest, and joins the workers.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  /// Queues `work` to run on a worker; any thread may call it. Nothing tells when it has run: the
  /// work itself must say so.
  void run(std::function<void()> work);
  /// Queues `work` ahead of all the work still waiting.
  void runFirst(std::function<void()> work);

 private:
  void queue(std::function<void()> work, bool first);
  void serve(std::stop_token stop);

  std::mutex mutex_;
  std::condition_variable_any ready_;
  std::deque<std::function<void()>> queue_;
  std::vector<std::jthread> workers_;
};

}  // namespace engine
