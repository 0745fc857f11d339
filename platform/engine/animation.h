#pragma once
// A frame animation: pictures shown one after another, each for the same delay.

#include <string>
#include <vector>

#include "platform/engine/texture.h"

namespace engine {

class Animation : public Ref {
 public:
  /// An animation of no frames.
  static Animation* create() { return createAutoreleased<Animation>(); }
  /// An animation of the picture files `files`, `delay` seconds each.
  static Animation* createWithFiles(const std::vector<std::string>& files, float delay);
  bool init() { return true; }

  /// Appends the picture `file` (through the texture cache; a missing one shows no picture).
  void addSpriteFrameWithFile(const std::string& file);
  void addFrame(Texture* texture) { frames_.emplace_back(texture); }
  size_t getFrameCount() const { return frames_.size(); }
  Texture* getFrame(size_t index) const { return frames_.at(index).get(); }

  void setDelayPerUnit(float seconds) { delay_ = seconds > 0 ? seconds : 0; }
  float getDelayPerUnit() const { return delay_; }
  /// Plays the frames this many times (at least once).
  void setLoops(unsigned loops) { loops_ = loops > 0 ? loops : 1; }
  unsigned getLoops() const { return loops_; }
  /// Whether the sprite gets its picture back when the animation ends.
  void setRestoreOriginalFrame(bool restore) { restore_ = restore; }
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
