#pragma once
// The audio back end that plays through SDL_mixer: one music stream and mixing channels for
// effects, grown on demand so that a busy scene never steals a playing voice.

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/audio.h"

namespace engine {

class SdlMixerAudio : public AudioBackend {
 public:
  /// Opens the audio device; null (with the reason logged) when there is none.
  static std::unique_ptr<SdlMixerAudio> open();
  ~SdlMixerAudio() override;
  SdlMixerAudio(const SdlMixerAudio&) = delete;
  SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

  /// Whether the effect `id` still sounds (playing or paused).
  bool isLive(unsigned id) const;
  /// Whether the effect `id` is paused.
  bool isPaused(unsigned id) const;
  /// Whether a music track plays.
  bool musicPlaying() const { return Mix_PlayingMusic() != 0; }
  int channelCount() const { return static_cast<int>(channels_.size()); }
  /// The mixing channel that plays the effect `id`, or -1 when it has finished or is unknown.
  int channelOf(unsigned id) const;

  void playMusic(const std::string& name, const std::string& path, bool loop) override;
  void stopMusic() override;
  void setMusicVolume(float volume) override;
  bool playEffect(unsigned id, const std::string& name, const std::string& path, bool loop,
                  float pitch, float pan, float gain) override;
  void stopEffect(unsigned id) override;
  void stopAllEffects() override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void setEffectsVolume(float volume) override;

 private:
  struct Channel {
    unsigned id = 0;  // 0: no effect of ours
    float gain = 1.0f;
    bool pausedByAll = false;
  };
  SdlMixerAudio() = default;
  Mix_Chunk* chunkFor(const std::string& path);
  void applyVolume(int channel);

  std::map<std::string, Mix_Chunk*> chunks_;
  std::vector<Channel> channels_;
  std::map<unsigned, int> channelById_;
  Mix_Music* music_ = nullptr;
  float effectsVolume_ = 1.0f;
};

}  // namespace engine
