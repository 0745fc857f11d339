#pragma once
// The audio back end that plays nothing (headless runs); the engine still hands out ids. Each call
// does nothing and every effect counts as started; any thread may call it.

#include "platform/engine/audio.h"

namespace engine {

class SilentAudio : public AudioBackend {
 public:
  void playMusic(const std::string&, const std::string&, bool) override {}
  void stopMusic() override {}
  void setMusicVolume(float) override {}
  bool playEffect(unsigned, const std::string&, const std::string&, bool, float, float,
                  float) override {
    return true;
  }
  void stopEffect(unsigned) override {}
  void stopAllEffects() override {}
  void pauseAllEffects() override {}
  void resumeAllEffects() override {}
  void setEffectsVolume(float) override {}
};

}  // namespace engine
