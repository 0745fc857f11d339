#pragma once
// Per-frame updates and timers of targets (nodes), and the queue of tasks for the frame thread.
// The director owns the scheduler. Everything but performInFrameThread() is called on the frame
// thread; a target is only a key here, never read or owned.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

class Scheduler {
 public:
  using Callback = std::function<void(float)>;
  /// The repeat count of a timer that never ends.
  static constexpr int kRepeatForever = -1;

  /// Schedules `callback` for `target` under `key`. The first call comes `delay` seconds from now
  /// when delay > 0, else one `interval` from now (every frame for interval 0); `repeat` further
  /// calls follow one interval apart (repeat n gives n + 1 calls, kRepeatForever never ends).
  /// Scheduling a key that is already scheduled restarts it with the new interval, repeat and
  /// delay. An empty callback schedules nothing.
  void schedule(Callback callback, void* target, const std::string& key, float interval, int repeat,
                float delay);
  /// Schedules one call after `delay` seconds.
  void scheduleOnce(Callback callback, void* target, const std::string& key, float delay) {
    schedule(std::move(callback), target, key, 0, 0, delay);
  }
  /// Cancels one timer; safe from inside its own callback.
  void unschedule(void* target, const std::string& key);
  /// Whether a timer of `target` runs under `key`.
  bool isScheduled(void* target, const std::string& key) const;

  /// Calls `update` every frame; lower priorities run first, equal ones in the order scheduled.
  void scheduleUpdate(void* target, int priority, Callback update);
  /// Stops `target`'s per-frame update.
  void unscheduleUpdate(void* target);

  /// Cancels every timer and the update of `target`, and forgets its pause state.
  void unscheduleAllForTarget(void* target);
  /// Cancels every timer and update of every target.
  void unscheduleAll();

  /// A paused target's timers and update do not run and do not count time.
  void pauseTarget(void* target);
  /// Lets a paused target's timers and update run again.
  void resumeTarget(void* target);
  /// Whether `target` is paused.
  bool isTargetPaused(void* target) const;

  /// Runs updates by priority, then timers. Callbacks may schedule and cancel anything; what they
  /// schedule starts counting from the next frame.
  void update(float dt);

  /// Queues a task for the start of the next frame; safe from any thread.
  void performInFrameThread(std::function<void()> task);
  /// Runs the queued tasks in the order they arrived (tasks queued meanwhile wait for the next
  /// frame).
  void runFrameThreadTasks();
  /// Drops the queued tasks unrun.
  void discardFrameThreadTasks();

 private:
  struct Timer {
    void* target = nullptr;
    std::string key;
    Callback callback;
    double interval = 0;
    double delay = 0;
    double elapsed = 0;
    int repeat = 0;
    long long calls = 0;
    bool waitingForDelay = false;
    bool cancelled = false;
  };
  struct UpdateEntry {
    void* target = nullptr;
    int priority = 0;
    Callback callback;
    bool cancelled = false;
  };
  void runTimer(Timer& timer, double dt);

  std::vector<std::shared_ptr<UpdateEntry>> updates_;
  std::vector<std::shared_ptr<Timer>> timers_;
  std::unordered_set<void*> paused_;
  std::mutex tasksMutex_;
  std::vector<std::function<void()>> tasks_;
};

}  // namespace engine
