/*
 * Plays fixed one-shot effects through the audio engine, with one shared helper so that the cues
 * use the same playback settings.
 */
#include "game/foundation/sound_cues.h"

#include "platform/engine/audio.h"
#include "platform/engine/random.h"

namespace {

void PlayCue(const char* file) {
  engine::Audio::instance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

}  // namespace

void TapSound() {
  PlayCue("Other button.mp3");
}

void TapButtonSound() {
  PlayCue("common tap.mp3");
}

void PickSound() {
  PlayCue("common pick.mp3");
}

void PopupOpenSound() {
  PlayCue("window pop up open.mp3");
}

void PopupCloseSound() {
  PlayCue("window pop up close.mp3");
}

void PutSound() {
  PlayCue("put sound.mp3");
}

void ToolEntrySound() {
  PlayCue("tool entry.mp3");
}

void PlaySparkle() {
  static const char* const kSparkles[] = {"Sparkle 2.mp3", "Sparkle 3.mp3", "Sparkle 4.mp3",
                                          "Sparkle 5.mp3"};
  // The mask gives 0 to 3 and so fits exactly four entries: a draw of 6 gives 2, "Sparkle 4.mp3".
  // A list of another length needs a different pick.
  PlayCue(kSparkles[engine::Random::instance().next32() & 3u]);
}
