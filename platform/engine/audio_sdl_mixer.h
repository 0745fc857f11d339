#pragma once
// The audio back end that plays through SDL_mixer: one music stream and mixing channels for
// effects, grown on demand so that a busy scene never steals a playing voice. Effects are decoded
// into memory when first played and kept for playing again while the decoded sound stays under a
// bound: past it, the sounds played longest ago that no channel plays are freed, so a long voice
// line is decoded again for its next play and no sound is ever cut short. A sound preloaded is
// decoded on a worker thread; played before its decoding has finished, it waits for it (or
// decodes it there and then if no worker has started on it yet).

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/audio.h"
#include "platform/engine/work_aside.h"

namespace engine {

/// The AudioBackend calls keep the contract written in audio.h (a file that cannot be loaded or
/// decoded is logged and plays nothing; pitch is not applied). Used on the frame thread only.
class SdlMixerAudio : public AudioBackend {
 public:
  /// The device's sample rate: the rate the pack's sounds are made at, so that nothing is
  /// resampled as it is decoded (16-bit stereo, for panning).
  static constexpr int kDeviceRate = 22050;
  /// The decoded sound kept by default, in bytes: about 47 seconds at the device's rate.
  static constexpr size_t kDecodedBound = 4u << 20;

  /// Opens the audio device, keeping at most `decodedBound` bytes of decoded effects that do not
  /// play; null (with the reason logged) when there is no device.
  static std::unique_ptr<SdlMixerAudio> open(size_t decodedBound = kDecodedBound);
  /// Stops every sound, frees what was decoded and closes the device.
  ~SdlMixerAudio() override;
  SdlMixerAudio(const SdlMixerAudio&) = delete;
  SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

  /// Whether the effect `id` still sounds (playing or paused).
  bool isLive(unsigned id) const;
  /// Whether the effect `id` is paused.
  bool isPaused(unsigned id) const;
  /// Whether a music track plays.
  bool musicPlaying() const { return Mix_PlayingMusic() != 0; }
  /// How many mixing channels there are now (they only grow).
  int channelCount() const { return static_cast<int>(channels_.size()); }
  /// The mixing channel that plays the effect `id`, or -1 when it has finished or is unknown.
  int channelOf(unsigned id) const;
  /// The bytes of decoded effects held now, playing ones included; sounds still decoding on a
  /// worker count once they are found done.
  size_t decodedBytes() const { return decodedBytes_; }
  /// How many preloaded sounds are still decoding, or done but not yet counted.
  size_t decodingCount() const;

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
  void preloadEffect(const std::string& path) override;

 private:
  struct Channel {
    unsigned id = 0;  // 0: no effect of ours
    float gain = 1.0f;
    bool pausedByAll = false;
  };
  struct Decoded {
    Mix_Chunk* chunk;  // null when the file cannot be decoded, for the reason in `why`
    std::string why;
  };
  struct Entry {
    Mix_Chunk* chunk;      // null: the file cannot be decoded (remembered, to log it once)
    unsigned long played;  // when it last started (or was preloaded), in plays
    std::optional<WorkAside<Decoded>> decoding = std::nullopt;  // set while it decodes aside
  };
  static Decoded decodeSound(const std::string& path);
  explicit SdlMixerAudio(size_t decodedBound) : decodedBound_(decodedBound) {}
  Mix_Chunk* chunkFor(const std::string& path);
  /// Takes the sound that `entry` decodes aside for `path`, waiting for it if need be.
  void settle(const std::string& path, Entry& entry);
  /// Counts a sound just decoded, or logs why it cannot be.
  void taken(const std::string& path, const Decoded& decoded);
  /// Takes the sounds decoded aside that are done, and keeps the bound.
  void collectDecoded();
  /// Frees the sounds played longest ago that nothing plays, `keep` aside, until the rest fit
  /// the bound.
  void freeDecodedOverBound(const Mix_Chunk* keep);
  bool chunkPlays(const Mix_Chunk* chunk) const;
  void applyVolume(int channel);

  std::map<std::string, Entry> chunks_;
  size_t decodedBound_;
  size_t decodedBytes_ = 0;
  unsigned long plays_ = 0;
  std::vector<Channel> channels_;
  std::map<unsigned, int> channelById_;
  Mix_Music* music_ = nullptr;
  float effectsVolume_ = 1.0f;
};

}  // namespace engine
