/*
 * Simulates playback without a device. Each request is appended to one event list and also changes
 * the model of live effects and music. Time passes only in advance, which counts down the known
 * durations and adds the events for sounds that end by themselves. Durations are looked up when a
 * sound starts, so they must be set before it.
 */
#include "platform/engine/audio_recorder.h"

namespace engine {

std::optional<double> AudioRecorder::durationOf(const std::string& file, bool loop) const {
  auto found = durations_.find(file);
  // A loop never ends by itself, even when its file has a duration.
  if (loop || found == durations_.end()) return std::nullopt;
  return found->second;
}

void AudioRecorder::advance(double dt) {
  // Effects are visited by id, so those ending in the same step are reported in id order, not by
  // the time they ran out; music comes last.
  for (auto it = effects_.begin(); it != effects_.end();) {
    Effect& effect = it->second;
    // A paused effect keeps its remaining time.
    if (!effect.paused && effect.remaining) {
      *effect.remaining -= dt;
      if (*effect.remaining <= 0.0) {
        events_.push_back({"finished", effect.file, it->first});
        // Erasing yields the next element, so the step at the loop's end must be skipped.
        it = effects_.erase(it);
        continue;
      }
    }
    ++it;
  }
  if (!music_.empty() && musicRemaining_) {
    *musicRemaining_ -= dt;
    if (*musicRemaining_ <= 0.0) {
      events_.push_back({"music-finished", music_});
      music_.clear();
      musicRemaining_.reset();
    }
  }
}

std::vector<unsigned> AudioRecorder::playingEffects() const {
  std::vector<unsigned> ids;
  // The map is sorted by id and Audio hands out rising ids, which gives the oldest first.
  for (const auto& [id, effect] : effects_) {
    if (!effect.paused) ids.push_back(id);
  }
  return ids;
}

bool AudioRecorder::isPlaying(unsigned id) const {
  auto found = effects_.find(id);
  return found != effects_.end() && !found->second.paused;
}

bool AudioRecorder::isPaused(unsigned id) const {
  auto found = effects_.find(id);
  return found != effects_.end() && found->second.paused;
}

std::optional<std::string> AudioRecorder::effectFile(unsigned id) const {
  auto found = effects_.find(id);
  if (found == effects_.end()) return std::nullopt;
  return found->second.file;
}

void AudioRecorder::playMusic(const std::string& name, const std::string&, bool loop) {
  events_.push_back({"music", name, 0, loop});
  music_ = name;
  musicRemaining_ = durationOf(name, loop);
}

void AudioRecorder::stopMusic() {
  // Recorded before the name is cleared, so the event tells which track was stopped.
  events_.push_back({"stop-music", music_});
  music_.clear();
  musicRemaining_.reset();
}

void AudioRecorder::setMusicVolume(float volume) {
  events_.push_back({"music-volume", "", 0, false, volume});
  musicVolume_ = volume;
}

bool AudioRecorder::playEffect(unsigned id, const std::string& name, const std::string&, bool loop,
                               float, float, float gain) {
  events_.push_back({"play", name, id, loop, gain});
  effects_[id] = Effect{name, durationOf(name, loop)};
  return true;
}

void AudioRecorder::stopEffect(unsigned id) {
  auto found = effects_.find(id);
  // The request is recorded even for an unknown or finished id, with an empty file name.
  events_.push_back({"stop", found == effects_.end() ? "" : found->second.file, id});
  if (found != effects_.end()) effects_.erase(found);
}

void AudioRecorder::stopAllEffects() {
  events_.push_back({"stop-all", ""});
  effects_.clear();
}

void AudioRecorder::pauseAllEffects() {
  events_.push_back({"pause-all", ""});
  for (auto& [id, effect] : effects_) effect.paused = true;
}

void AudioRecorder::resumeAllEffects() {
  events_.push_back({"resume-all", ""});
  for (auto& [id, effect] : effects_) effect.paused = false;
}

void AudioRecorder::setEffectsVolume(float volume) {
  events_.push_back({"effects-volume", "", 0, false, volume});
  effectsVolume_ = volume;
}

}  // namespace engine
