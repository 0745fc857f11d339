#pragma once
// The audio back end for tests: records every request in order and models what plays, in
// simulated time advanced by the harness. All on the frame thread, like the audio it stands for.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/audio.h"

namespace engine {

class AudioRecorder : public AudioBackend {
 public:
  /// One request, or an effect or track that ended by itself ("finished", "music-finished").
  struct Event {
    std::string kind;  // "music", "stop-music", "music-volume", "play", "stop", "stop-all",
                       // "pause-all", "resume-all", "effects-volume", "finished", "music-finished"
    std::string file;  // the name as the game gave it
    unsigned id = 0;
    bool loop = false;
    float value = 0.0f;  // the volume, or the gain of a played effect
  };

  /// Sounds of `file` last `seconds`; a file without a duration plays until stopped.
  void setDuration(const std::string& file, double seconds) { durations_[file] = seconds; }
  /// Moves simulated time on: effects and tracks that reach their end stop playing.
  void advance(double dt);

  /// Every request and ending recorded since the start or the last clearEvents(), in order.
  const std::vector<Event>& events() const { return events_; }
  /// Forgets the recorded events (what plays stays playing).
  void clearEvents() { events_.clear(); }
  /// The ids of effects that play (not paused), oldest first.
  std::vector<unsigned> playingEffects() const;
  /// Whether effect `id` plays and is not paused.
  bool isPlaying(unsigned id) const;
  /// Whether effect `id` is live but paused.
  bool isPaused(unsigned id) const;
  /// The file of a live (playing or paused) effect, or nothing.
  std::optional<std::string> effectFile(unsigned id) const;
  /// The music file that plays, or empty.
  const std::string& music() const { return music_; }
  /// The music volume last set, 1 at first.
  float musicVolume() const { return musicVolume_; }
  /// The effects volume last set, 1 at first.
  float effectsVolume() const { return effectsVolume_; }

  /// The back end calls record themselves and change what the recorder models as playing.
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
  struct Effect {
    std::string file;
    std::optional<double> remaining;  // nothing: until stopped
    bool paused = false;
  };
  std::optional<double> durationOf(const std::string& file, bool loop) const;

  std::vector<Event> events_;
  std::map<std::string, double> durations_;
  std::map<unsigned, Effect> effects_;
  std::string music_;
  std::optional<double> musicRemaining_;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
};

}  // namespace engine
