#pragma once
// A frame animation: pictures shown one after another, each for the same delay.

#include <string>
#include <vector>

#include "platform/engine/texture.h"

namespace engine {

/// The frames of a flip-book animation and how they play; made, changed and read on the frame
/// thread.
class Animation : public Ref {
 public:
  /// An animation of no frames, autoreleased.
  static Animation* create() { return createAutoreleased<Animation>(); }
  /// An animation of the picture files `files`, `delay` seconds each, autoreleased; a missing
  /// file's frame is the texture cache's stand-in.
  static Animation* createWithFiles(const std::vector<std::string>& files, float delay);
  /// What create() calls; always true.
  bool init() { return true; }

  /// Appends the picture `file` as the next frame, through the texture cache (a missing one is its
  /// stand-in).
  void addSpriteFrameWithFile(const std::string& file);
  /// Appends `texture` (retained) as the next frame.
  void addFrame(Texture* texture) { frames_.emplace_back(texture); }
  /// How many frames it has.
  size_t getFrameCount() const { return frames_.size(); }
  /// The picture of frame `index`, owned by the animation (a missing file's frame is its
  /// stand-in); throws std::out_of_range past the last.
  Texture* getFrame(size_t index) const { return frames_.at(index).get(); }

  /// Sets how long each frame shows (negative counts as 0).
  void setDelayPerUnit(float seconds) { delay_ = seconds > 0 ? seconds : 0; }
  /// How long each frame shows, in seconds.
  float getDelayPerUnit() const { return delay_; }
  /// Plays the frames this many times (at least once).
  void setLoops(unsigned loops) { loops_ = loops > 0 ? loops : 1; }
  /// How many times the frames play.
  unsigned getLoops() const { return loops_; }
  /// Whether the sprite gets its picture back when the animation ends.
  void setRestoreOriginalFrame(bool restore) { restore_ = restore; }
  /// Whether the sprite gets its picture back when the animation ends (false unless set).
  bool getRestoreOriginalFrame() const { return restore_; }
  /// Frames times delay times loops.
  float getDuration() const { return static_cast<float>(frames_.size()) * delay_ * loops_; }

 private:
  std::vector<RefPtr<Texture>> frames_;
  float delay_ = 0;
  unsigned loops_ = 1;
  bool restore_ = false;
};

}  // namespace engine
