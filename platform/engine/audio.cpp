/*
 * Turns file names into paths, clamps levels, hands out effect ids and forwards the work to one
 * back end. That back end is never null, because silence stands in from construction on. Volumes
 * are kept here as well, so they survive a change of back end.
 */
#include "platform/engine/audio.h"

#include <algorithm>

#include "platform/engine/audio_silence.h"
#include "platform/engine/files.h"
#include "platform/engine/log.h"
#include "platform/engine/trace.h"

namespace engine {
namespace {
float clampVolume(float volume) {
  // NaN fails the comparison and becomes 0; 1.5 becomes 1.
  return volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f;
}
float clampPan(float pan) {
  // NaN fails both comparisons and lands in the centre, 0; -3 becomes -1.
  return pan >= -1.0f ? std::min(pan, 1.0f) : (pan < -1.0f ? -1.0f : 0.0f);
}
}  // namespace

Audio::Audio() : backend_(std::make_unique<SilentAudio>()) {}

Audio& Audio::instance() {
  static Audio audio;
  return audio;
}

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<SilentAudio>();
  // The new back end has not seen earlier volume calls, so both are replayed.
  backend_->setMusicVolume(musicVolume_);
  backend_->setEffectsVolume(effectsVolume_);
}

std::string Audio::pathFor(const std::string& file) {
  std::string path = Files::instance().fullPathFor(file);
  if (path.empty() && Files::instance().firstReportOfMissing(file)) {
    log("audio: cannot find sound \"%s\"", file.c_str());
  }
  return path;
}

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
  std::string path = pathFor(file);
  if (path.empty()) return;
  trace("music", file);
  backend_->playMusic(file, path, loop);
}

void Audio::stopBackgroundMusic() {
  trace("music", "");
  backend_->stopMusic();
}

void Audio::setBackgroundMusicVolume(float volume) {
  musicVolume_ = clampVolume(volume);
  backend_->setMusicVolume(musicVolume_);
}

unsigned Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
  std::string path = pathFor(file);
  if (path.empty()) return 0;
  // The id is used up even if the back end refuses the sound: after a refused 5, the next is 6.
  unsigned id = ++lastId_;
  if (!backend_->playEffect(id, file, path, loop, pitch, clampPan(pan), clampVolume(gain))) {
    return 0;
  }
  trace("sound", file + " " + std::to_string(id));
  return id;
}

void Audio::preloadEffect(const std::string& file) {
  // Skips pathFor() so a missing file's single log line is left for the actual play.
  std::string path = Files::instance().fullPathFor(file);
  if (!path.empty()) backend_->preloadEffect(path);
}

void Audio::stopEffect(unsigned id) {
  if (id == 0) return;
  trace("stop-sound", std::to_string(id));
  backend_->stopEffect(id);
}

void Audio::stopAllEffects() {
  trace("stop-sound", "all");
  backend_->stopAllEffects();
}

void Audio::pauseAllEffects() {
  backend_->pauseAllEffects();
}

void Audio::resumeAllEffects() {
  backend_->resumeAllEffects();
}

void Audio::setEffectsVolume(float volume) {
  effectsVolume_ = clampVolume(volume);
  backend_->setEffectsVolume(effectsVolume_);
}

}  // namespace engine
