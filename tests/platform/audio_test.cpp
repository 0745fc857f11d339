/*
 * Tests the engine's audio interface against two back ends: a recorder whose time the tests
 * advance by hand, and SDL_mixer with real decoding. The Audio singleton carries the back end, the
 * volumes and the effect ids from one test to the next, so each set-up installs a back end and the
 * tear-down removes it. A back end is handed over by unique_ptr while the fixture keeps a plain
 * pointer for its questions; that pointer is good only until the next setBackend. The mixer
 * fixture builds on the recorder's one and swaps the back end after the sound files are in place.
 */
#include "platform/engine/audio.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/engine/audio_recorder.h"
#include "platform/engine/audio_sdl_mixer.h"
#include "platform/engine/files.h"
#include "platform/engine/log.h"
#include "platform/engine/trace.h"

namespace {
namespace fs = std::filesystem;
using engine::Audio;
using engine::AudioRecorder;

// Writes a mono 16-bit WAV of `samples` samples of a quiet square wave.
void writeWav(const fs::path& path, uint32_t samples) {
  // WAV numbers are little-endian, so the bytes are written one by one, low byte first, whatever
  // the byte order of the machine.
  auto put16 = [](std::ofstream& out, uint16_t v) { out.put(char(v & 0xff)).put(char(v >> 8)); };
  auto put32 = [&](std::ofstream& out, uint32_t v) {
    put16(out, uint16_t(v & 0xffff));
    put16(out, uint16_t(v >> 16));
  };
  // One 16-bit mono sample takes two bytes: 2205 samples make 4410 bytes and last 0.1 s.
  const uint32_t rate = 22050, bytes = samples * 2;
  std::ofstream out(path, std::ios::binary);
  out << "RIFF";
  // The RIFF size counts what follows this field: 36 more header bytes and the samples, 4446 for
  // 2205 samples.
  put32(out, 36 + bytes);
  out << "WAVEfmt ";
  // Length of the format block for plain PCM, the six fields that follow.
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, rate);
  // Bytes per second, 44100; the next two fields are the bytes per sample frame and the bits per
  // sample.
  put32(out, rate * 2);
  put16(out, 2);
  put16(out, 16);
  out << "data";
  put32(out, bytes);
  // The level flips every 50 samples between +1024 and -1024 (0xfc00 read as signed), about 3% of
  // full scale.
  for (uint32_t i = 0; i < samples; ++i) put16(out, (i / 50) % 2 ? 0x0400 : 0xfc00);
}

// Sound files in a folder of their own, found through the search paths; the audio starts on a
// recorder at full volume.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's folder.
    dir_ = fs::temp_directory_path() / ("zen_audio_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    for (const char* name : {"tap.wav", "voice.wav", "music.wav", "cheer.wav"}) {
      writeWav(dir_ / name, 2205);
    }
    // Kept before the folder is added, so that TearDown can put back exactly the earlier list.
    savedPaths_ = engine::Files::instance().searchPaths();
    engine::Files::instance().addSearchPath(dir_.string());
    auto recorder = std::make_unique<AudioRecorder>();
    // Taken before the move below, after which the unique_ptr is empty.
    recorder_ = recorder.get();
    audio().setBackend(std::move(recorder));
    audio().setEffectsVolume(1.0f);
    audio().setBackgroundMusicVolume(1.0f);
    // Drops whatever the set-up itself recorded, so a test that expects no events sees only its
    // own.
    recorder_->clearEvents();
    engine::setLogToStderr(false);
  }
  void TearDown() override {
    // The back end goes before the folder is deleted, so that no device is left with sounds from
    // files that are gone.
    audio().setBackend(nullptr);
    // Sinks set by the tests capture local variables by reference and must not outlive the test.
    engine::setTraceSink({});
    engine::setLogToStderr(true);
    engine::Files::instance().setSearchPaths(savedPaths_);
    fs::remove_all(dir_);
  }
  static Audio& audio() { return Audio::instance(); }

  fs::path dir_;
  std::vector<std::string> savedPaths_;
  AudioRecorder* recorder_ = nullptr;
};

TEST_F(AudioTest, IdsAreNeverZeroNorReusedEvenAcrossBackEnds) {
  unsigned a = audio().playEffect("tap.wav");
  unsigned b = audio().playEffect("tap.wav");
  // Frees the first effect's place, so a back end slot used as an id would come round again in
  // `c`.
  audio().stopEffect(a);
  unsigned c = audio().playEffect("tap.wav");
  // This ends the fixture's recorder, so `recorder_` must not be used from here on. The rising
  // order across the swap shows that the count does not start over with a new back end.
  audio().setBackend(std::make_unique<AudioRecorder>());
  unsigned d = audio().playEffect("tap.wav");
  EXPECT_NE(a, 0u);
  EXPECT_LT(a, b);
  EXPECT_LT(b, c);
  EXPECT_LT(c, d);
}

TEST_F(AudioTest, EmptyOrMissingFilePlaysNothingAndIsLoggedOncePerName) {
  engine::LogCapture log;
  // Three rounds over the same names: the refusals repeat, the log lines must not.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(audio().playEffect("nowhere.mp3"), 0u);
    EXPECT_EQ(audio().playEffect(""), 0u);
    audio().playBackgroundMusic("no-music.mp3");
  }
  // A name that cannot be found is turned away before the back end hears of it.
  EXPECT_TRUE(recorder_->events().empty());
  EXPECT_EQ(log.count("nowhere.mp3"), 1);
  EXPECT_EQ(log.count("no-music.mp3"), 1);
  EXPECT_EQ(log.count("\"\""), 1);
  EXPECT_NE(audio().playEffect("tap.wav"), 0u);  // the game goes on
}

TEST_F(AudioTest, StopByIdStopsOnlyThatEffectAndIgnoresDeadIds) {
  // Only voice.wav gets a length. The recorder lets cheer.wav, which has none set, play on past
  // the second that goes by here, so it is still listed at the end.
  recorder_->setDuration("voice.wav", 1.0);
  unsigned voice = audio().playEffect("voice.wav");
  unsigned tap = audio().playEffect("tap.wav", true);
  unsigned cheer = audio().playEffect("cheer.wav");
  audio().stopEffect(tap);
  EXPECT_FALSE(recorder_->isPlaying(tap));
  EXPECT_EQ(recorder_->playingEffects(), (std::vector<unsigned>{voice, cheer}));

  audio().stopEffect(tap);      // already stopped
  audio().stopEffect(999999u);  // never handed out
  audio().stopEffect(0);        // the id of a sound that did not play
  recorder_->advance(0.5);
  EXPECT_TRUE(recorder_->isPlaying(voice));
  // The two halves add up to exactly 1.0 s, and an effect is over on reaching its duration, not
  // only after passing it.
  recorder_->advance(0.5);
  EXPECT_FALSE(recorder_->isPlaying(voice));
  audio().stopEffect(voice);  // finished
  EXPECT_EQ(recorder_->playingEffects(), (std::vector<unsigned>{cheer}));
}

TEST_F(AudioTest, PauseAllTakesOnlyPlayingEffectsAndResumeAllOnlyThose) {
  recorder_->setDuration("voice.wav", 1.0);
  unsigned voice = audio().playEffect("voice.wav");
  unsigned tap = audio().playEffect("tap.wav", true);
  audio().pauseAllEffects();
  EXPECT_TRUE(recorder_->isPaused(voice));
  EXPECT_TRUE(recorder_->isPaused(tap));
  recorder_->advance(5.0);  // paused effects do not run out
  // Started after the pause, so it plays at once and is not among those that the resume has to
  // wake.
  unsigned cheer = audio().playEffect("cheer.wav");
  // Stopped while paused: the resume that follows must not bring it back.
  audio().stopEffect(tap);
  audio().resumeAllEffects();
  EXPECT_EQ(recorder_->playingEffects(), (std::vector<unsigned>{voice, cheer}));
  // The voice still had its full second, as the 5 s spent paused did not count.
  recorder_->advance(1.0);
  EXPECT_EQ(recorder_->playingEffects(), (std::vector<unsigned>{cheer}));

  audio().pauseAllEffects();
  audio().stopAllEffects();  // paused ones too
  audio().resumeAllEffects();
  EXPECT_TRUE(recorder_->playingEffects().empty());
  // A stopped effect is forgotten altogether: its id no longer leads to a file.
  EXPECT_FALSE(recorder_->effectFile(cheer));
}

TEST_F(AudioTest, NewTrackReplacesTheOldAndVolumesAreClampedAndKeptAcrossBackEnds) {
  audio().playBackgroundMusic("music.wav");
  // No stop in between: starting a track is enough to end the one before.
  audio().playBackgroundMusic("voice.wav", false);
  EXPECT_EQ(recorder_->music(), "voice.wav");
  audio().stopBackgroundMusic();
  EXPECT_EQ(recorder_->music(), "");

  // Volumes are held to 0..1, so 1.5 becomes 1 and -2 becomes 0.
  audio().setEffectsVolume(1.5f);
  EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 1.0f);
  audio().setBackgroundMusicVolume(-2.0f);
  EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.0f);
  audio().setEffectsVolume(0.25f);
  auto next = std::make_unique<AudioRecorder>();
  AudioRecorder* fresh = next.get();
  // A new back end is told the current volumes when it is installed; without that it would play at
  // its own defaults until the next change.
  audio().setBackend(std::move(next));
  EXPECT_FLOAT_EQ(fresh->effectsVolume(), 0.25f);
  EXPECT_FLOAT_EQ(fresh->musicVolume(), 0.0f);
}

TEST_F(AudioTest, PlaysAndStopsAreTraced) {
  std::vector<std::string> lines;
  engine::setTraceSink([&](std::string_view kind, std::string_view detail) {
    // Log lines reach the same sink and would mix with the sound events.
    if (kind != "log") lines.push_back(std::string(kind) + ":" + std::string(detail));
  });
  audio().playBackgroundMusic("music.wav");
  unsigned id = audio().playEffect("tap.wav");
  audio().stopEffect(id);
  audio().stopAllEffects();
  audio().stopBackgroundMusic();
  std::string ids = std::to_string(id);
  // The id in the play line lets a stop be matched to its start; stopping the music is traced as a
  // track with an empty name.
  EXPECT_EQ(lines, (std::vector<std::string>{"music:music.wav", "sound:tap.wav " + ids,
                                             "stop-sound:" + ids, "stop-sound:all", "music:"}));
}

// SDL_mixer on the dummy driver: sounds are decoded and mixed, nothing is heard.
class SdlMixerAudioTest : public AudioTest {
 protected:
  void SetUp() override {
    // The base makes the files and search path first. Its recorder is then replaced by the mixer,
    // so tests on this fixture ask `mixer_` and leave `recorder_` alone. The driver variable has
    // to be set before the device opens, as SDL reads it on initialising audio.
    AudioTest::SetUp();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto mixer = engine::SdlMixerAudio::open();
    // A fatal failure in SetUp keeps the test body from running, so the tests may use `mixer_`
    // without checking it.
    ASSERT_NE(mixer, nullptr);
    mixer_ = mixer.get();
    audio().setBackend(std::move(mixer));
  }
  // Opens the device again with room for two and a half of the fixture's sounds (all of one size),
  // and answers that bound.
  size_t reopenWithRoomForTwoAndAHalf() {
    // Playing one sound gets it decoded, so decodedBytes is then the size S of a single sound. The
    // bound becomes 2.5 S: two sounds fit, a third does not.
    audio().stopEffect(audio().playEffect("tap.wav"));
    const size_t bound = mixer_->decodedBytes() * 5 / 2;
    // Closes the first device before the second is opened.
    audio().setBackend(nullptr);
    auto small = engine::SdlMixerAudio::open(bound);
    // A fatal assertion cannot be used in a function that returns a value, so the callers check
    // `mixer_` themselves.
    EXPECT_NE(small, nullptr);
    mixer_ = small.get();
    audio().setBackend(std::move(small));
    return bound;
  }
  engine::SdlMixerAudio* mixer_ = nullptr;
};

TEST_F(SdlMixerAudioTest, PlaysPausesResumesAndStopsEffectsAndMusic) {
  // Both effects loop, because a 0.1 s sound could otherwise run out between two checks.
  unsigned tap = audio().playEffect("tap.wav", true, 1.0f, -0.5f, 0.5f);
  unsigned voice = audio().playEffect("voice.wav", true);
  ASSERT_NE(tap, 0u);
  EXPECT_TRUE(mixer_->isLive(tap));
  audio().pauseAllEffects();
  EXPECT_TRUE(mixer_->isPaused(tap));
  // Ends one effect while it is paused; resuming the rest must not revive it.
  audio().stopEffect(voice);
  audio().resumeAllEffects();
  EXPECT_TRUE(mixer_->isLive(tap));
  EXPECT_FALSE(mixer_->isPaused(tap));
  EXPECT_FALSE(mixer_->isLive(voice));
  audio().stopEffect(voice);  // already stopped: nothing happens
  audio().stopEffect(tap);
  EXPECT_FALSE(mixer_->isLive(tap));

  audio().playBackgroundMusic("music.wav");
  EXPECT_TRUE(mixer_->musicPlaying());
  audio().stopBackgroundMusic();
  EXPECT_FALSE(mixer_->musicPlaying());
}

TEST_F(SdlMixerAudioTest, BusySceneGetsMoreChannelsInsteadOfStolenVoices) {
  std::vector<unsigned> ids;
  // Far more voices than the eight channels SDL_mixer allocates by default, so the back end has to
  // grow the number or cut someone off.
  for (int i = 0; i < 150; ++i) ids.push_back(audio().playEffect("tap.wav", true));
  EXPECT_GE(mixer_->channelCount(), 150);
  for (unsigned id : ids) EXPECT_TRUE(mixer_->isLive(id)) << id;
  // Paused channels are still occupied, and stopping everything must reach them too.
  audio().pauseAllEffects();
  audio().stopAllEffects();
  for (unsigned id : ids) EXPECT_FALSE(mixer_->isLive(id)) << id;
}

TEST_F(SdlMixerAudioTest, FinishedEffectIdIsDeadEvenWhenItsChannelPlaysAgain) {
  unsigned first = audio().playEffect("tap.wav");
  int channel = mixer_->channelOf(first);
  ASSERT_GE(channel, 0);
  Mix_HaltChannel(channel);  // the effect ends by itself, unknown to the engine
  EXPECT_FALSE(mixer_->isLive(first));
  unsigned second = audio().playEffect("voice.wav", true);
  ASSERT_EQ(mixer_->channelOf(second), channel);  // the free channel is taken again
  // The old id once led to the channel that the second effect now holds. Stopping it must notice
  // the change of owner, or it would silence the wrong sound.
  audio().stopEffect(first);
  audio().pauseAllEffects();
  audio().resumeAllEffects();
  EXPECT_TRUE(mixer_->isLive(second));
  EXPECT_FALSE(mixer_->isPaused(second));
}

TEST_F(SdlMixerAudioTest, DecodedSoundStaysUnderItsBoundWithoutCuttingAPlayingOne) {
  // Room for two of the fixture's sounds: a third frees those played longest ago that are silent.
  const size_t bound = reopenWithRoomForTwoAndAHalf();
  ASSERT_NE(mixer_, nullptr);
  unsigned looping = audio().playEffect("tap.wav", true);
  // Played and stopped at once, these are silent and may be freed. With tap.wav held, voice.wav
  // makes 2 S and cheer.wav would make 3 S, over the bound of 2.5 S, so voice.wav has to go.
  for (const char* name : {"voice.wav", "cheer.wav"}) audio().stopEffect(audio().playEffect(name));
  unsigned last = audio().playEffect("music.wav", true);
  EXPECT_LE(mixer_->decodedBytes(), bound);
  EXPECT_TRUE(mixer_->isLive(looping));  // the oldest, but it plays
  EXPECT_TRUE(mixer_->isLive(last));
  // A freed sound is decoded again when it plays again.
  audio().stopEffect(last);
  // music.wav is silent by now and can make way, which leaves tap.wav and voice.wav at 2 S.
  unsigned again = audio().playEffect("voice.wav", true);
  EXPECT_TRUE(mixer_->isLive(again));
  EXPECT_TRUE(mixer_->isLive(looping));
  EXPECT_LE(mixer_->decodedBytes(), bound);
  // Sounds that all play are all held, over the bound.
  unsigned third = audio().playEffect("cheer.wav", true);
  // Three sounds playing come to 3 S: the bound yields rather than cutting one off.
  EXPECT_GT(mixer_->decodedBytes(), bound);
  for (unsigned id : {looping, again, third}) EXPECT_TRUE(mixer_->isLive(id)) << id;
}

TEST_F(SdlMixerAudioTest, PreloadedSoundsDecodeAsideAndPlayAsSoonAsAsked) {
  // The temporary stream closes at the end of the statement, so the file is complete before
  // anything reads it.
  std::ofstream(dir_ / "broken.wav") << "not a sound";
  engine::LogCapture log;
  std::vector<std::string> traced;
  engine::setTraceSink([&](std::string_view kind, std::string_view detail) {
    if (kind != "log") traced.push_back(std::string(kind) + ":" + std::string(detail));
  });
  // Two good files, one that cannot be decoded and one that does not exist. Preloading the last is
  // silent, as nobody has asked to hear it yet.
  for (const char* name : {"voice.wav", "cheer.wav", "broken.wav", "missing.wav"}) {
    audio().preloadEffect(name);
  }
  EXPECT_TRUE(traced.empty());  // readying a sound is not playing it
  EXPECT_FALSE(log.contains("missing.wav"));
  // Played at once, the sound waits for its decoding (or decodes itself) and plays on this call.
  unsigned voice = audio().playEffect("voice.wav", true);
  EXPECT_TRUE(mixer_->isLive(voice));
  EXPECT_EQ(audio().playEffect("broken.wav"), 0u);
  // The failure is remembered: asking again gives 0 once more without a second log line.
  EXPECT_EQ(audio().playEffect("broken.wav"), 0u);
  EXPECT_EQ(log.count("cannot decode"), 1);
  unsigned cheer = audio().playEffect("cheer.wav", true);
  EXPECT_TRUE(mixer_->isLive(cheer));
  // Each preload that was started has been collected by the play that needed it.
  EXPECT_EQ(mixer_->decodingCount(), 0u);
  const size_t both = mixer_->decodedBytes();
  audio().preloadEffect("voice.wav");  // held already: nothing to decode again
  EXPECT_EQ(mixer_->decodingCount(), 0u);
  EXPECT_EQ(mixer_->decodedBytes(), both);
  // A device closed while a preload still decodes waits for it and frees it.
  audio().preloadEffect("tap.wav");
  audio().setBackend(nullptr);
  // The mixer went with the back end, so the pointer is cleared rather than left dangling.
  mixer_ = nullptr;
}

TEST_F(SdlMixerAudioTest, PreloadingKeepsTheDecodedBound) {
  const size_t bound = reopenWithRoomForTwoAndAHalf();
  ASSERT_NE(mixer_, nullptr);
  unsigned looping = audio().playEffect("tap.wav", true);
  const char* const names[] = {"voice.wav", "cheer.wav", "music.wav"};
  // With the looping sound these would come to 4 S against a bound of 2.5 S.
  for (const char* name : names) audio().preloadEffect(name);
  // Playing each one collects its preload, and stopping it makes it silent, so it can be freed for
  // the next.
  for (const char* name : names) audio().stopEffect(audio().playEffect(name));
  EXPECT_LE(mixer_->decodedBytes(), bound);
  EXPECT_TRUE(mixer_->isLive(looping));
}

TEST_F(SdlMixerAudioTest, DecodesMp3EffectsAndMusic) {
  // The game's sounds are MP3: take one from the generated asset pack.
  fs::path mp3;
  // Directory order is unspecified, so whichever MP3 comes first has to do.
  for (const auto& entry : fs::directory_iterator(ZEN_ASSET_PACK_DIR)) {
    if (entry.path().extension() == ".mp3") {
      mp3 = entry.path();
      break;
    }
  }
  ASSERT_FALSE(mp3.empty()) << "no MP3 in " << ZEN_ASSET_PACK_DIR;
  // Copied into the fixture's folder, where the search path finds it by its plain name.
  fs::copy_file(mp3, dir_ / "sound.mp3");
  engine::LogCapture log;
  unsigned id = audio().playEffect("sound.mp3", true);
  ASSERT_NE(id, 0u) << testing::PrintToString(log.lines());
  EXPECT_TRUE(mixer_->isLive(id));
  audio().playBackgroundMusic("sound.mp3");
  EXPECT_TRUE(mixer_->musicPlaying()) << testing::PrintToString(log.lines());
  audio().stopBackgroundMusic();
}

TEST_F(SdlMixerAudioTest, UndecodableFileIsReportedOnceAndPlaysNothing) {
  std::ofstream(dir_ / "broken.mp3") << "not a sound";
  engine::LogCapture log;
  EXPECT_EQ(audio().playEffect("broken.mp3"), 0u);
  EXPECT_EQ(audio().playEffect("broken.mp3"), 0u);
  EXPECT_EQ(log.count("cannot decode"), 1);
  // Music reports a failure with a message of its own, apart from that of the effects.
  audio().playBackgroundMusic("broken.mp3");
  EXPECT_TRUE(log.contains("cannot play music \"broken.mp3\""));
  EXPECT_FALSE(mixer_->musicPlaying());
  // A failed file leaves the device usable for the next sound.
  EXPECT_NE(audio().playEffect("tap.wav"), 0u);
}

}  // namespace
