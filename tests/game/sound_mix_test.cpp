// The pack's sounds as a player hears them: the title and the level map's entry played through
// SDL_mixer into SDL's disk audio driver, in step with the game's simulated time, and the mix read
// back from the file: no clipped sample anywhere, and the title's voice line well over its music.

#include <SDL2/SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "game/shell/character_selection.h"
#include "game/shell/introduction_screen.h"
#include "game/shell/main_screen.h"
#include "platform/engine/audio.h"
#include "platform/engine/audio_sdl_mixer.h"
#include "platform/engine/trace.h"
#include "tests/game/shell_fixture.h"

namespace {

// SDL_mixer on SDL's disk driver, writing as fast as it can but held by the device lock so that
// it mixes no further ahead of the game than one buffer.
class DiskAudio {
 public:
  explicit DiskAudio(const std::string& file) : file_(file) {
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    // A millisecond's rest after each buffer, outside the device lock, lets mixUntil take the
    // lock back after one buffer even on a busy machine.
    ::setenv("SDL_DISKAUDIODELAY", "1", 1);
    auto audio = engine::SdlMixerAudio::open();
    if (!audio) return;
    int format = 0;
    Mix_QuerySpec(&rate_, reinterpret_cast<Uint16*>(&format), &channels_);
    // SDL numbers the first device opened with SDL_OpenAudioDevice 2; SDL_mixer opens one.
    for (SDL_AudioDeviceID id = 2; id < 32 && device_ == 0; ++id) {
      if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) device_ = id;
    }
    // Held before counting begins (the lock is recursive), so that nothing is mixed between the
    // first frame counted and the game's time 0.
    SDL_LockAudioDevice(device_);
    Mix_SetPostMix(
        [](void* self, Uint8*, int bytes) {
          auto* me = static_cast<DiskAudio*>(self);
          me->mixed_ += bytes / (2 * me->channels_);
        },
        this);
    engine::Audio::instance().setBackend(std::move(audio));
    ok_ = format == AUDIO_S16LSB && device_ != 0;
  }

  bool ok() const { return ok_; }
  /// Frames mixed so far; while the game runs (the device held) the next sound starts here.
  long long mixed() const { return mixed_; }
  int rate() const { return rate_; }
  int channels() const { return channels_; }

  /// Lets the mixer run until it has mixed `seconds` of sound; false when it stalls.
  bool mixUntil(double seconds) {
    long long target = static_cast<long long>(seconds * rate_);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (mixed_ < target) {
      long long before = mixed_;
      SDL_UnlockAudioDevice(device_);
      while (mixed_ == before && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
      }
      SDL_LockAudioDevice(device_);
      if (mixed_ == before) return false;
    }
    return true;
  }

  /// Closes the device and answers the mix as interleaved samples, with the number of frames
  /// written before the game's time 0 (the device ran before it was first held).
  std::vector<int16_t> finish(long long& lead) {
    // The mixer runs on until the device closes: count those frames too, so that the file's
    // length less the frames counted is only what was mixed before counting began.
    SDL_UnlockAudioDevice(device_);
    engine::Audio::instance().setBackend(nullptr);
    Mix_SetPostMix(nullptr, nullptr);
    std::ifstream in(file_, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    lead = static_cast<long long>(samples.size() / channels_) - mixed_;
    return samples;
  }

 private:
  std::string file_;
  int rate_ = 0;
  int channels_ = 0;
  SDL_AudioDeviceID device_ = 0;
  std::atomic<long long> mixed_{0};
  bool ok_ = false;
};

class SoundMixTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    file_ =
        (std::filesystem::temp_directory_path() / ("zen_mix_" + std::to_string(getpid()) + ".raw"))
            .string();
    // Where in the mix each sound starts: the frames mixed when the game starts it. However far
    // the mixer has run ahead of the game's time on a busy machine, a sound begins there.
    engine::setTraceSink([this](std::string_view kind, std::string_view detail) {
      if ((kind == "sound" || kind == "music") && audio_) {
        starts_.push_back({audio_->mixed(), std::string(kind) + " " + std::string(detail)});
      }
    });
  }
  void TearDown() override {
    engine::setTraceSink(nullptr);
    std::filesystem::remove(file_);
    ShellTest::TearDown();
  }

  // Steps the game, and the mixer with it, until `seconds`.
  void playUntil(DiskAudio& audio, double seconds) {
    while (h_.time() + 1e-6 < seconds) {
      h_.step();
      ASSERT_TRUE(audio.mixUntil(h_.time())) << "the mixer stalled";
    }
  }
  void playFor(DiskAudio& audio, double seconds) { playUntil(audio, h_.time() + seconds); }
  // The mix frame where a sound or music whose trace detail starts with `what` first started.
  long long startOf(const std::string& what) const {
    for (const auto& [frame, detail] : starts_) {
      if (detail.rfind(what, 0) == 0) return frame;
    }
    ADD_FAILURE() << "never started: " << what;
    return 0;
  }

  std::string file_;
  DiskAudio* audio_ = nullptr;
  std::vector<std::pair<long long, std::string>> starts_;
};

// The RMS of the mix from `seconds` after mix frame `start` to `until` seconds after it, over
// every channel.
double rms(const std::vector<int16_t>& mix, int rate, int channels, long long lead, long long start,
           double seconds, double until) {
  auto at = [&](double s) {
    return static_cast<size_t>((lead + start + static_cast<long long>(s * rate)) * channels);
  };
  size_t first = at(seconds);
  size_t last = std::min(mix.size(), at(until));
  double sum = 0;
  for (size_t i = first; i < last; ++i) sum += double(mix[i]) * mix[i];
  return last > first ? std::sqrt(sum / double(last - first)) : 0;
}

TEST_F(SoundMixTest, TheTitleAndTheMapsEntryDoNotClipAndTheVoiceIsOverTheMusic) {
  DiskAudio audio(file_);
  ASSERT_TRUE(audio.ok()) << "no 16-bit disk audio device";
  audio_ = &audio;
  launch();
  // The title: its music and its voice line come a second after it shows; then the music alone.
  ASSERT_TRUE(runUntilShowing("MainScreen", 1.0));
  playFor(audio, 8.0);
  // Play, the introduction card skipped, the first contestant picked: the level map comes in with
  // its music, its voice line and a pop for each of its eleven buttons.
  tapNode(screen<MainScreen>()->getPlayButton());
  ASSERT_TRUE(runUntilShowing("CharacterSelection", 1.5));
  playFor(audio, 1.0);
  auto* selection = screen<CharacterSelection>();
  ASSERT_NE(selection, nullptr);
  tapNode(selection->getIntroduction()->getSkip());
  playFor(audio, 1.0);
  tapNode(selection->getPicture(1));
  playFor(audio, 2.5);
  ASSERT_EQ(showing(), "Level_Screen");
  playFor(audio, 4.0);

  long long lead = 0;
  audio_ = nullptr;
  std::vector<int16_t> mix = audio.finish(lead);
  ASSERT_GT(mix.size(), static_cast<size_t>(audio.rate() * audio.channels() * 15));
  size_t clipped = 0;
  int peak = 0;
  for (int16_t sample : mix) {
    clipped += sample >= 32767 || sample <= -32768;
    peak = std::max(peak, std::abs(int(sample)));
  }
  EXPECT_EQ(clipped, 0u) << "peak " << peak;

  // The title's voice line (4.5 s) over its music, against the music alone after it.
  long long voice = startOf("sound Mr.Zentavo Competition");
  long long music = startOf("music main screen music.mp3");
  ASSERT_GE(voice, music);
  double both = rms(mix, audio.rate(), audio.channels(), lead, voice, 0, 4.5);
  double alone = rms(mix, audio.rate(), audio.channels(), lead, voice, 4.6, 6.4);
  ASSERT_GT(alone, 0) << "no music after the voice line";
  double spoken = std::sqrt(std::max(0.0, both * both - alone * alone));
  double over = 20 * std::log10(spoken / alone);
  EXPECT_GE(over, 6.0) << "voice " << spoken << " RMS, music " << alone << " RMS";
}

}  // namespace
