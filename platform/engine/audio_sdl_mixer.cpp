/*
 * Plays effects and music by turning engine ids into SDL_mixer channels and file paths into cached
 * chunks. playEffect gets its chunk from chunkFor, which uses the cache, waits for a preload or
 * decodes on the spot; it then starts a channel and records it in channels_, indexed by channel
 * number, and in channelById_. No callback reports a finished effect, so both tables can be stale
 * and channelOf asks the mixer before it trusts an id. Finished preloads enter the byte count when
 * collectDecoded runs, at the next preload or play.
 */
#include "platform/engine/audio_sdl_mixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/engine/log.h"

namespace engine {
namespace {
constexpr int kInitialChannels = 64;

// Maps 0..1 onto SDL_mixer's 0..128, rounded to the nearest step: 0.5 gives 64.
int toMixVolume(float volume) {
  return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}
}  // namespace

// The whole of a sound file decoded to the device's format; no chunk, and why, when it cannot be.
// Safe on any thread once the device is open (SDL keeps its errors by thread), one at a time:
// SDL_mixer fails sounds decoded at once on two threads.
SdlMixerAudio::Decoded SdlMixerAudio::decodeSound(const std::string& path) {
  static std::mutex oneAtATime;
  std::lock_guard lock(oneAtATime);
  // The file is closed here: SDL_mixer leaks it when it cannot decode it.
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  Mix_Chunk* chunk = file ? Mix_LoadWAV_RW(file, 0) : nullptr;
  if (file) SDL_RWclose(file);
  // The reason is copied on the decoding thread, because settle may run on another one, where this
  // error cannot be read.
  return {chunk, chunk ? std::string() : Mix_GetError()};
}

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::open(size_t decodedBound) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log("audio: no sound device (%s)", SDL_GetError());
    return nullptr;
  }
  // Mix_Init returns a mask of the decoders that are ready. Without MP3 the device still opens, so
  // sounds in other formats can play.
  if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
    log("audio: no MP3 decoder (%s)", Mix_GetError());
  if (Mix_OpenAudio(kDeviceRate, MIX_DEFAULT_FORMAT, 2, 512) != 0) {
    log("audio: cannot open the sound device (%s)", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // SDL_mixer marks a paused channel with the tick count, so a pause in SDL's first millisecond
  // would not hold: wait until the clock has left zero.
  while (SDL_GetTicks() == 0) SDL_Delay(1);
  std::unique_ptr<SdlMixerAudio> audio(new SdlMixerAudio(decodedBound));
  // Slot i of channels_ describes mixer channel i, so its size follows the count the mixer
  // granted.
  audio->channels_.resize(static_cast<size_t>(Mix_AllocateChannels(kInitialChannels)));
  return audio;
}

SdlMixerAudio::~SdlMixerAudio() {
  // Decoding needs the open device's format, so pending sounds are settled before the device
  // closes; that also puts their chunks where the loop below frees them.
  for (auto& [path, entry] : chunks_) {
    if (entry.decoding) settle(path, entry);
  }
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  for (auto& [path, decoded] : chunks_) Mix_FreeChunk(decoded.chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerAudio::playMusic(const std::string& name, const std::string& path, bool loop) {
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  music_ = Mix_LoadMUS(path.c_str());
  if (!music_) {
    log("audio: cannot play music \"%s\" (%s)", name.c_str(), Mix_GetError());
    return;
  }
  // This argument counts plays, so 1 plays the track once; for Mix_PlayChannel, which counts
  // repeats, 0 does.
  if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
    log("audio: cannot play music \"%s\" (%s)", name.c_str(), Mix_GetError());
  }
}

void SdlMixerAudio::stopMusic() {
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  music_ = nullptr;
}

void SdlMixerAudio::setMusicVolume(float volume) {
  Mix_VolumeMusic(toMixVolume(volume));
}

void SdlMixerAudio::preloadEffect(const std::string& path) {
  collectDecoded();
  // plays_ goes up even when the path is already known, so preloading again marks the sound as
  // just used without decoding it twice.
  auto [entry, added] = chunks_.try_emplace(path, Entry{nullptr, ++plays_});
  if (!added) {
    entry->second.played = plays_;
    return;
  }
  // The path is captured by value, since the caller's string may be gone when a worker runs this.
  entry->second.decoding.emplace([path] { return decodeSound(path); });
}

void SdlMixerAudio::settle(const std::string& path, Entry& entry) {
  Decoded decoded = entry.decoding->take();
  entry.decoding.reset();
  entry.chunk = decoded.chunk;
  taken(path, decoded);
}

void SdlMixerAudio::taken(const std::string& path, const Decoded& decoded) {
  if (decoded.chunk) {
    decodedBytes_ += decoded.chunk->alen;
  } else {
    log("audio: cannot decode \"%s\" (%s)", path.c_str(), decoded.why.c_str());
  }
}

void SdlMixerAudio::collectDecoded() {
  bool any = false;
  for (auto& [path, entry] : chunks_) {
    if (entry.decoding && entry.decoding->done()) {
      settle(path, entry);
      any = true;
    }
  }
  // Freeing erases entries from chunks_, so it waits until the loop over that map has ended.
  if (any) freeDecodedOverBound(nullptr);
}

size_t SdlMixerAudio::decodingCount() const {
  return static_cast<size_t>(std::count_if(chunks_.begin(), chunks_.end(), [](const auto& entry) {
    return entry.second.decoding.has_value();
  }));
}

// Returns null for a file that failed before, without trying or logging again. The lookup follows
// collectDecoded because that call may erase entries.
Mix_Chunk* SdlMixerAudio::chunkFor(const std::string& path) {
  collectDecoded();
  auto found = chunks_.find(path);
  if (found != chunks_.end()) {
    found->second.played = ++plays_;
    if (!found->second.decoding) return found->second.chunk;
    settle(path, found->second);
  } else {
    Decoded decoded = decodeSound(path);
    found = chunks_.emplace(path, Entry{decoded.chunk, ++plays_}).first;
    taken(path, decoded);
  }
  // The new chunk is on no channel yet, so it is passed as the one to keep; otherwise it could be
  // freed before it starts.
  if (found->second.chunk) freeDecodedOverBound(found->second.chunk);
  return found->second.chunk;
}

// A paused channel counts as playing here, so its chunk is kept for the resume.
bool SdlMixerAudio::chunkPlays(const Mix_Chunk* chunk) const {
  for (size_t i = 0; i < channels_.size(); ++i) {
    int channel = static_cast<int>(i);
    if (Mix_Playing(channel) && Mix_GetChunk(channel) == chunk) return true;
  }
  return false;
}

void SdlMixerAudio::freeDecodedOverBound(const Mix_Chunk* keep) {
  if (decodedBytes_ <= decodedBound_) return;
  std::vector<std::map<std::string, Entry>::iterator> oldestFirst;
  for (auto it = chunks_.begin(); it != chunks_.end(); ++it) {
    if (it->second.chunk) oldestFirst.push_back(it);
  }
  std::sort(oldestFirst.begin(), oldestFirst.end(),
            [](auto a, auto b) { return a->second.played < b->second.played; });
  // Erasing from a map leaves the other iterators valid, so the sorted list stays usable. With a
  // bound of 100 and idle sounds of 60, 50 and 40 bytes, oldest first, only the first goes: 150
  // becomes 90. The total may stay over the bound while the remaining sounds play.
  for (auto it : oldestFirst) {
    if (decodedBytes_ <= decodedBound_) return;
    if (it->second.chunk == keep || chunkPlays(it->second.chunk)) continue;
    decodedBytes_ -= it->second.chunk->alen;
    Mix_FreeChunk(it->second.chunk);
    chunks_.erase(it);
  }
}

bool SdlMixerAudio::playEffect(unsigned id, const std::string&, const std::string& path, bool loop,
                               float, float pan, float gain) {
  Mix_Chunk* chunk = chunkFor(path);
  if (!chunk) return false;
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0) {
    // Every channel is busy: add more rather than cut a playing voice short.
    int before = static_cast<int>(channels_.size());
    // Doubles the channels, 64 to 128 the first time; existing slots keep their contents, and the
    // retry finds a free channel among the new ones.
    channels_.resize(static_cast<size_t>(Mix_AllocateChannels(before * 2)));
    channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
      log("audio: cannot play \"%s\" (%s)", path.c_str(), Mix_GetError());
      return false;
    }
  }
  Channel& slot = channels_[static_cast<size_t>(channel)];
  // A channel is reused only once its effect has finished, so the old id goes dead here.
  if (slot.id != 0) channelById_.erase(slot.id);
  slot = Channel{id, gain, false};
  channelById_[id] = channel;
  // A channel keeps the volume of its previous effect, so it is set anew for each play.
  applyVolume(channel);
  // Panning only lowers the far side: pan 0 gives 255 and 255, pan 0.5 gives 128 left and 255
  // right.
  Uint8 left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - pan)));
  Uint8 right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + pan)));
  Mix_SetPanning(channel, left, right);
  return true;
}

// An id stays mapped after its effect ends, until the channel is reused or the id is stopped,
// hence the Mix_Playing check.
int SdlMixerAudio::channelOf(unsigned id) const {
  auto found = channelById_.find(id);
  if (found == channelById_.end() || Mix_Playing(found->second) == 0) return -1;
  return found->second;
}

bool SdlMixerAudio::isLive(unsigned id) const {
  return channelOf(id) >= 0;
}

bool SdlMixerAudio::isPaused(unsigned id) const {
  int channel = channelOf(id);
  return channel >= 0 && Mix_Paused(channel) != 0;
}

void SdlMixerAudio::stopEffect(unsigned id) {
  int channel = channelOf(id);
  channelById_.erase(id);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  channels_[static_cast<size_t>(channel)] = Channel{};
}

void SdlMixerAudio::stopAllEffects() {
  Mix_HaltChannel(-1);
  for (Channel& channel : channels_) channel = Channel{};
  channelById_.clear();
}

void SdlMixerAudio::pauseAllEffects() {
  for (size_t i = 0; i < channels_.size(); ++i) {
    int channel = static_cast<int>(i);
    // Channels already paused are skipped, and only those paused here are flagged for
    // resumeAllEffects. An effect started during the pause is unflagged and plays at once.
    if (channels_[i].id != 0 && Mix_Playing(channel) && !Mix_Paused(channel)) {
      Mix_Pause(channel);
      channels_[i].pausedByAll = true;
    }
  }
}

void SdlMixerAudio::resumeAllEffects() {
  for (size_t i = 0; i < channels_.size(); ++i) {
    if (!channels_[i].pausedByAll) continue;
    channels_[i].pausedByAll = false;
    Mix_Resume(static_cast<int>(i));
  }
}

void SdlMixerAudio::applyVolume(int channel) {
  // Effects volume and gain multiply: 0.5 and 0.5 give 32 of 128. Keeping the gain in the slot
  // lets setEffectsVolume rescale effects that already play.
  Mix_Volume(channel, toMixVolume(effectsVolume_ * channels_[static_cast<size_t>(channel)].gain));
}

void SdlMixerAudio::setEffectsVolume(float volume) {
  effectsVolume_ = volume;
  for (size_t i = 0; i < channels_.size(); ++i) applyVolume(static_cast<int>(i));
}

}  // namespace engine
