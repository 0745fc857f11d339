/*
 * Runs a chain of entries on each track: the current entry owns the next one, which owns the one
 * after it. Advancing time and posing are separate steps: update moves the clocks and hands over
 * between entries, then apply writes the poses in track order, so higher tracks overwrite lower
 * ones. An entry that finished during update is parked in the track until the next apply, which
 * poses it a last time and drops it.
 */
#include "platform/skeleton/animation_state.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"
#include "platform/skeleton/skeleton.h"

namespace skeleton {

float TrackEntry::animationTime() const {
  float duration = animation_->duration;
  if (!loop_) return std::clamp(time_, 0.0f, duration);
  if (duration <= 0 || time_ <= 0) return 0;
  // With a duration of 2, a time of 4.5 wraps to 0.5, while a time of 4 leaves 0 and is shown as
  // 2.
  float wrapped = std::fmod(time_, duration);
  // At the very end of an iteration show its last pose, not the first of the next.
  return wrapped == 0 ? duration : wrapped;
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

AnimationState::Track& AnimationState::track(int index) {
  if (static_cast<size_t>(index) >= tracks_.size()) tracks_.resize(static_cast<size_t>(index) + 1);
  return tracks_[static_cast<size_t>(index)];
}

std::unique_ptr<TrackEntry> AnimationState::makeEntry(int track, std::string_view name, bool loop,
                                                      float delay) {
  if (track < 0) {
    engine::log("skeleton animation %.*s: negative track %d", static_cast<int>(name.size()),
                name.data(), track);
    return nullptr;
  }
  const Animation* animation = data_->findAnimation(name);
  if (!animation) {
    engine::log("skeleton animation %.*s: no such animation", static_cast<int>(name.size()),
                name.data());
    return nullptr;
  }
  auto entry = std::make_unique<TrackEntry>();
  entry->animation_ = animation;
  entry->loop_ = loop;
  entry->delay_ = delay;
  return entry;
}

// Fixes the moment, on the clock of `entry`, at which its successor takes over. For a loop of 2
// seconds at time 4.5, the running iteration is the third and ends at 6, so a delay of -0.5 gives
// 5.5. At time 0 the first iteration still counts as running.
void AnimationState::scheduleNext(TrackEntry& entry) {
  TrackEntry& next = *entry.next_;
  if (next.delay_ > 0) {
    next.switchAt_ = next.delay_;
    return;
  }
  float end = entry.duration();
  if (entry.loop_) {
    float iterations = end > 0 ? std::max(std::ceil(entry.time_ / end), 1.0f) : 0.0f;
    end = end > 0 ? iterations * end : std::max(entry.time_, 0.0f);
  }
  next.switchAt_ = std::max(end + next.delay_, 0.0f);
}

const TrackEntry* AnimationState::setAnimation(int index, std::string_view name, bool loop) {
  std::unique_ptr<TrackEntry> entry = makeEntry(index, name, loop, 0);
  if (!entry) return nullptr;
  Track& t = track(index);
  t.current = std::move(entry);
  // Without this, the next apply would still pose the entry that ended before the change.
  t.ended.reset();
  return t.current.get();
}

const TrackEntry* AnimationState::addAnimation(int index, std::string_view name, bool loop,
                                               float delay) {
  std::unique_ptr<TrackEntry> entry = makeEntry(index, name, loop, delay);
  if (!entry) return nullptr;
  Track& t = track(index);
  if (!t.current) {
    // The start delay is a negative clock: a delay of 1.5 starts at -1.5, and apply skips the
    // entry until it reaches 0.
    entry->time_ = -std::max(delay, 0.0f);
    t.current = std::move(entry);
    return t.current.get();
  }
  TrackEntry* last = t.current.get();
  while (last->next_) last = last->next_.get();
  last->next_ = std::move(entry);
  // Only the entry directly behind the current one is scheduled now. Those further back are
  // scheduled in update once their predecessor starts, because a loop's end depends on its time.
  if (last == t.current.get()) scheduleNext(*last);
  return last->next_.get();
}

void AnimationState::clearTrack(int index) {
  if (index < 0 || static_cast<size_t>(index) >= tracks_.size()) return;
  tracks_[static_cast<size_t>(index)] = Track{};
}

void AnimationState::clearTracks() {
  tracks_.clear();
}

const TrackEntry* AnimationState::current(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= tracks_.size()) return nullptr;
  return tracks_[static_cast<size_t>(index)].current.get();
}

void AnimationState::update(float delta) {
  delta *= timeScale_;
  for (Track& t : tracks_) {
    if (!t.current) continue;
    t.current->time_ += delta;
    // One large delta may pass several short entries, so the loop repeats until the current entry
    // stays. Only the last one passed remains in `ended`.
    while (true) {
      TrackEntry& entry = *t.current;
      if (entry.next_ && entry.time_ >= entry.next_->switchAt_) {
        float leftover = entry.time_ - entry.next_->switchAt_;
        // Pinning the clock to the switch time makes the final pose exact, and the surplus goes to
        // the successor: at 2.3 with a switch at 2, the next entry starts at 0.3.
        entry.time_ = entry.next_->switchAt_;
        t.ended = std::move(t.current);
        t.current = std::move(t.ended->next_);
        t.current->time_ = leftover;
        if (t.current->next_) scheduleNext(*t.current);
        continue;
      }
      if (!entry.next_ && !entry.loop_ && entry.time_ >= entry.duration()) {
        t.ended = std::move(t.current);
      }
      break;
    }
  }
}

void AnimationState::apply(Skeleton& skeleton) {
  for (Track& t : tracks_) {
    // The ended entry goes first so that its successor on the same track can overwrite it.
    if (t.ended) {
      t.ended->animation_->apply(skeleton, t.ended->animationTime());
      t.ended.reset();
    }
    if (t.current && t.current->time_ >= 0) {
      t.current->animation_->apply(skeleton, t.current->animationTime());
    }
  }
}

}  // namespace skeleton
