#pragma once
// The game's sound: one background music track and any number of sound effects, played through a
// back end chosen at start (SDL_mixer, a recorder for tests, or silence).

#include <memory>
#include <set>
#include <string>

namespace engine {

/// What a sound back end does. The engine resolves file names and hands out ids; a back end only
/// plays. Every call comes from the frame thread.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  /// Starts `path` (found under `name`) as the music, replacing any music that plays.
  virtual void playMusic(const std::string& name, const std::string& path, bool loop) = 0;
  /// Stops the music; nothing happens when none plays.
  virtual void stopMusic() = 0;
  /// Sets the music volume (0..1, already clamped), for music that plays now too.
  virtual void setMusicVolume(float volume) = 0;

  /// Starts an effect under `id`; false when it cannot play. Volume is `gain` times the effects
  /// volume; `pan` runs from -1 (left) to 1 (right).
  virtual bool playEffect(unsigned id, const std::string& name, const std::string& path, bool loop,
                          float pitch, float pan, float gain) = 0;
  /// Stops the effect `id`; a finished or unknown id is ignored.
  virtual void stopEffect(unsigned id) = 0;
  /// Stops every effect, paused ones too.
  virtual void stopAllEffects() = 0;
  /// Pauses the effects that play now; only those are resumed by resumeAllEffects.
  virtual void pauseAllEffects() = 0;
  /// Resumes the effects the last pauseAllEffects paused and that were not stopped since.
  virtual void resumeAllEffects() = 0;
  /// Sets the effects volume, for playing effects too.
  virtual void setEffectsVolume(float volume) = 0;
  /// Readies `path` to play soon, so that playing it later costs its frame little; nothing by
  /// default.
  virtual void preloadEffect(const std::string& /*path*/) {}
};

/// The engine's audio. Each play and stop is traced: "music" (the file, or empty when the music
/// stops), "sound" ("FILE ID"), "stop-sound" (the id, or "all"). Used on the frame thread only.
class Audio {
 public:
  /// The process-wide audio; it starts silent.
  static Audio& instance();

  /// Switches to `backend` (silence when null) and gives it the current volumes.
  void setBackend(std::unique_ptr<AudioBackend> backend);
  /// The back end in use (the audio owns it); never missing, since null means silence.
  AudioBackend& backend() { return *backend_; }

  /// Plays `file` as the music, replacing the old track; an empty or missing file plays nothing.
  void playBackgroundMusic(const std::string& file, bool loop = true);
  /// Stops the music (traced even when none plays).
  void stopBackgroundMusic();
  /// Sets the music volume, clamped to 0..1 (as every volume is).
  void setBackgroundMusicVolume(float volume);
  /// The music volume, 0..1.
  float getBackgroundMusicVolume() const { return musicVolume_; }

  /// Plays `file` as an effect and returns its id: unique for the process, never reused, and never
  /// 0 for a sound that plays. An empty or missing file plays nothing and answers 0.
  unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                      float pan = 0.0f, float gain = 1.0f);
  /// Readies `file` to play as an effect soon (a back end that decodes sound starts decoding it
  /// aside); not traced, and a missing file is only reported when it is played.
  void preloadEffect(const std::string& file);
  /// Stops one effect; a finished or unknown id does nothing (0 is not even traced).
  void stopEffect(unsigned id);
  /// Stops every effect, paused ones too.
  void stopAllEffects();
  /// Pauses the effects that play at this moment.
  void pauseAllEffects();
  /// Resumes the effects paused by pauseAllEffects that were not stopped since.
  void resumeAllEffects();
  /// Sets the effects volume, clamped to 0..1, for effects that play now too.
  void setEffectsVolume(float volume);
  /// The effects volume, 0..1.
  float getEffectsVolume() const { return effectsVolume_; }

 private:
  Audio();
  /// The full path of `file`, or empty (logged once per name) when there is nothing to play.
  std::string pathFor(const std::string& file);

  std::unique_ptr<AudioBackend> backend_;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
  unsigned lastId_ = 0;
};

}  // namespace engine
