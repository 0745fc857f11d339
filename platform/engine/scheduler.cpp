/*
 * Runs per-frame updates, then timers, on the thread that calls update(), and passes tasks over
 * from other threads. Cancelling just flags an entry; update() erases flagged ones before and
 * after its loops, so callbacks can cancel entries while the lists are in use. Only the task queue
 * is guarded by the mutex; the timers, updates and pause set have no lock.
 */
#include "platform/engine/scheduler.h"

#include <algorithm>

namespace engine {
namespace {
// Frame steps are floats; a timer due within this much of a frame boundary fires on it.
constexpr double kTimeTolerance = 1e-6;

template <class List>
void eraseCancelled(List& list) {
  list.erase(std::remove_if(list.begin(), list.end(), [](const auto& e) { return e->cancelled; }),
             list.end());
}
}  // namespace

void Scheduler::schedule(Callback callback, void* target, const std::string& key, float interval,
                         int repeat, float delay) {
  if (!callback) return;
  std::shared_ptr<Timer> timer;
  for (auto& t : timers_) {
    if (!t->cancelled && t->target == target && t->key == key) {
      // Replace in place so the original keeps its turn; a running copy stays alive until it
      // returns.
      t->cancelled = true;
      timer = std::make_shared<Timer>();
      t = timer;
      break;
    }
  }
  if (!timer) {
    timer = std::make_shared<Timer>();
    timers_.push_back(timer);
  }
  timer->target = target;
  timer->key = key;
  timer->callback = std::move(callback);
  timer->interval = std::max(0.0f, interval);
  timer->delay = std::max(0.0f, delay);
  timer->repeat = repeat < 0 ? kRepeatForever : repeat;
  // A delay of 0 or less skips the waiting phase, so the first call comes after one interval.
  timer->waitingForDelay = delay > 0;
}

void Scheduler::unschedule(void* target, const std::string& key) {
  for (auto& t : timers_) {
    if (!t->cancelled && t->target == target && t->key == key) t->cancelled = true;
  }
}

bool Scheduler::isScheduled(void* target, const std::string& key) const {
  return std::any_of(timers_.begin(), timers_.end(), [&](const auto& t) {
    return !t->cancelled && t->target == target && t->key == key;
  });
}

void Scheduler::scheduleUpdate(void* target, int priority, Callback update) {
  unscheduleUpdate(target);
  if (!update) return;
  auto entry = std::make_shared<UpdateEntry>();
  entry->target = target;
  entry->priority = priority;
  entry->callback = std::move(update);
  // upper_bound finds the place after all entries of equal priority, which keeps them in the order
  // scheduled. Cancelled entries still hold their sorted place, so the search stays valid.
  auto at = std::upper_bound(updates_.begin(), updates_.end(), priority,
                             [](int p, const auto& e) { return p < e->priority; });
  updates_.insert(at, entry);
}

void Scheduler::unscheduleUpdate(void* target) {
  for (auto& u : updates_) {
    if (u->target == target) u->cancelled = true;
  }
}

void Scheduler::unscheduleAllForTarget(void* target) {
  for (auto& t : timers_) {
    if (t->target == target) t->cancelled = true;
  }
  unscheduleUpdate(target);
  paused_.erase(target);
}

void Scheduler::unscheduleAll() {
  for (auto& t : timers_) t->cancelled = true;
  for (auto& u : updates_) u->cancelled = true;
  paused_.clear();
}

void Scheduler::pauseTarget(void* target) {
  paused_.insert(target);
}
void Scheduler::resumeTarget(void* target) {
  paused_.erase(target);
}
bool Scheduler::isTargetPaused(void* target) const {
  return paused_.count(target) != 0;
}

void Scheduler::update(float dt) {
  eraseCancelled(updates_);
  eraseCancelled(timers_);
  // The loop runs over a copy because a callback may insert into updates_ and invalidate its
  // iterators. The shared pointers keep each entry alive, and the flag is checked just before each
  // call, so a cancellation made earlier in this frame counts.
  std::vector<std::shared_ptr<UpdateEntry>> updates = updates_;
  for (auto& u : updates) {
    if (!u->cancelled && !isTargetPaused(u->target)) u->callback(dt);
  }
  std::vector<std::shared_ptr<Timer>> timers = timers_;
  for (auto& t : timers) {
    if (!t->cancelled && !isTargetPaused(t->target)) runTimer(*t, dt);
  }
  eraseCancelled(updates_);
  eraseCancelled(timers_);
}

// Adds the frame's time and fires as often as it covers: with interval 0.5 and a step of 1.2, it
// calls twice and carries 0.2 over.
void Scheduler::runTimer(Timer& timer, double dt) {
  timer.elapsed += dt;
  auto fire = [&](double step) {
    ++timer.calls;
    // Cancel before the call when it is the last one, so the callback may schedule the key anew.
    bool last = timer.repeat != kRepeatForever && timer.calls > timer.repeat;
    if (last) timer.cancelled = true;
    Callback callback = timer.callback;
    callback(static_cast<float>(step));
    return !last;
  };
  if (timer.waitingForDelay) {
    if (timer.elapsed + kTimeTolerance < timer.delay) return;
    timer.elapsed -= timer.delay;
    timer.waitingForDelay = false;
    // The call that ends the delay counts towards repeat. For interval 0 the time left over stays
    // in elapsed and joins the next frame's step.
    if (!fire(timer.delay) || timer.interval <= 0) return;
  }
  if (timer.interval <= 0) {
    double step = timer.elapsed;
    timer.elapsed = 0;
    fire(step);
    return;
  }
  // The callback may cancel its own timer, so the flag is checked again before each catch-up call.
  while (!timer.cancelled && timer.elapsed + kTimeTolerance >= timer.interval) {
    timer.elapsed -= timer.interval;
    if (!fire(timer.interval)) return;
  }
}

void Scheduler::performInFrameThread(std::function<void()> task) {
  std::lock_guard<std::mutex> lock(tasksMutex_);
  tasks_.push_back(std::move(task));
}

void Scheduler::runFrameThreadTasks() {
  std::vector<std::function<void()>> tasks;
  {
    std::lock_guard<std::mutex> lock(tasksMutex_);
    // Swapping the queue out lets tasks run without the lock, so a task can queue another without
    // deadlocking.
    tasks.swap(tasks_);
  }
  for (auto& task : tasks) task();
}

void Scheduler::discardFrameThreadTasks() {
  std::lock_guard<std::mutex> lock(tasksMutex_);
  tasks_.clear();
}

}  // namespace engine
