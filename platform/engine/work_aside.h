#pragma once
// Work handed to the worker pool whose result the frame thread may need before a worker has got
// to it: it runs once, on whichever comes first, a worker or the thread that takes its result.

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>

#include "platform/engine/worker_pool.h"

namespace engine {

template <class T>
class WorkAside {
 public:
  /// Queues `work` on the worker pool.
  explicit WorkAside(std::function<T()> work) : state_(std::make_shared<State>()) {
    state_->task = std::packaged_task<T()>(std::move(work));
    result_ = state_->task.get_future();
    WorkerPool::instance().run([state = state_] { state->run(); });
  }

  /// Whether the result can be taken without waiting.
  bool done() const {
    return result_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  }
  /// Moves the work ahead of all the work waiting for a worker, unless it has started.
  void hurry() const {
    if (!state_->taken) WorkerPool::instance().runFirst([state = state_] { state->run(); });
  }
  /// The result, once: the work runs here if no worker has started it, or is waited for.
  T take() {
    state_->run();
    return result_.get();
  }
  /// Makes sure the work never starts, without waiting for it: its result when it has already
  /// finished, nothing otherwise. Work still running goes on, and its result is destroyed where
  /// it finishes, so a result that owns something must free it when destroyed.
  std::optional<T> abandon() {
    if (!state_->taken.exchange(true) || !done()) return std::nullopt;
    return result_.get();
  }

 private:
  struct State {
    std::atomic<bool> taken{false};
    std::packaged_task<T()> task;
    void run() {
      if (!taken.exchange(true)) task();
    }
  };
  std::shared_ptr<State> state_;
  std::future<T> result_;
};

}  // namespace engine
