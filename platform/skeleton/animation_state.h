#pragma once
// Plays animations on numbered tracks: each track runs one entry at a time, then the entries
// queued behind it in order. Higher tracks are applied over lower ones. A state belongs to one
// skeleton node and is used on the frame thread.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/skeleton/skeleton_data.h"

namespace skeleton {

class Skeleton;

/// One animation playing or queued on a track. Valid until it leaves its track (it ends with
/// nothing behind it, the next entry takes over, or the track is set or cleared).
class TrackEntry {
 public:
  /// The animation it plays, owned by the shared skeleton data.
  const Animation& animation() const { return *animation_; }
  /// The animation's name.
  const std::string& name() const { return animation_->name; }
  /// The animation's duration in seconds.
  float duration() const { return animation_->duration; }
  /// Whether it plays again and again.
  bool loop() const { return loop_; }
  /// Whether another entry is queued behind this one.
  bool hasNext() const { return next_ != nullptr; }
  /// The entry queued behind this one, owned by the track; null when none is.
  const TrackEntry* next() const { return next_.get(); }
  /// Seconds played since the entry started (negative while its start delay runs).
  float trackTime() const { return time_; }
  /// The animation time the entry poses: wrapped for a loop, held at the end otherwise.
  float animationTime() const;

 private:
  friend class AnimationState;
  const Animation* animation_ = nullptr;
  bool loop_ = false;
  float delay_ = 0;
  float time_ = 0;
  float switchAt_ = 0;  // for a queued entry: the previous entry's track time at which it starts
  std::unique_ptr<TrackEntry> next_;
};

class AnimationState {
 public:
  /// A state with no tracks playing, for skeletons built on `data` (must not be null).
  explicit AnimationState(std::shared_ptr<const SkeletonData> data);

  /// Plays the named animation on the track at once, dropping what the track played or had
  /// queued. Answers the new entry, owned by the track; null (with a log line, the track
  /// untouched) for an unknown name or negative track.
  const TrackEntry* setAnimation(int track, std::string_view name, bool loop);
  /// Queues the named animation behind the last entry of the track. A delay of 0 or less starts
  /// it that many seconds before the end of the entry before it (for a loop: the end of the loop
  /// iteration running when this is called); a positive delay starts it that many seconds after
  /// the entry before it started. On an empty track it starts after `delay` seconds. Answers the
  /// new entry, owned by the track; null (with a log line) for an unknown name or negative track.
  const TrackEntry* addAnimation(int track, std::string_view name, bool loop, float delay);
  /// Empties one track, or all of them; the pose stays as it was.
  void clearTrack(int track);
  void clearTracks();

  /// The entry playing on the track, owned by the track; null when it is empty.
  const TrackEntry* current(int track) const;

  /// Advances every track by `delta` seconds times the time scale, starting queued entries and
  /// emptying tracks whose last non-looping entry has ended.
  void update(float delta);
  /// Poses the skeleton from every track, lowest first. An entry that ended in the last update
  /// is applied once more at its end, so the pose stays where it ended.
  void apply(Skeleton& skeleton);

  /// How fast every track plays (1 unless set).
  float timeScale() const { return timeScale_; }
  /// Sets how fast every track plays (0 stands still).
  void setTimeScale(float scale) { timeScale_ = scale; }

 private:
  struct Track {
    std::unique_ptr<TrackEntry> current;
    std::unique_ptr<TrackEntry> ended;
  };

  std::unique_ptr<TrackEntry> makeEntry(int track, std::string_view name, bool loop, float delay);
  Track& track(int index);
  static void scheduleNext(TrackEntry& entry);

  std::shared_ptr<const SkeletonData> data_;
  std::vector<Track> tracks_;
  float timeScale_ = 1;
};

}  // namespace skeleton
