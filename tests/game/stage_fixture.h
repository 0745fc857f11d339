#pragma once
// What the stage tests share: the screen harness of the shell tests, a record of when each sound
// effect started, and the player's way through a stage screen's introduction card.

#include <string>
#include <utility>
#include <vector>

#include "game/foundation/game_state.h"
#include "game/foundation/scene_replacement.h"
#include "game/foundation/skeleton_data_cache.h"
#include "game/shell/introduction_screen.h"
#include "platform/engine/audio_recorder.h"
#include "platform/engine/sprite.h"
#include "platform/engine/texture.h"
#include "tests/game/screen_fixture.h"

class StageTest : public ScreenTest {
 protected:
  // Start-up clears the skeleton cache's bookkeeping, so that each skeleton is parsed once.
  StageTest() { SkeletonDataCache::resetAtStartUp(); }

  /// Steps frame by frame to `seconds` of simulated time, noting when each sound event came.
  void runTo(double seconds) {
    note();
    while (h_.time() + 1e-6 < seconds) {
      h_.step();
      note();
    }
  }
  void runFor(double seconds) { runTo(h_.time() + seconds); }

  /// When the `nth` (from 1) play of the effect `file` started, or -1 when it has not.
  double playedAt(const std::string& file, int nth = 1) {
    note();
    for (const auto& [time, event] : heard_) {
      if (event.kind == "play" && event.file == file && --nth == 0) return time;
    }
    return -1;
  }
  int plays(const std::string& file) {
    note();
    int count = 0;
    for (const auto& [time, event] : heard_) count += event.kind == "play" && event.file == file;
    return count;
  }
  /// When the effects were last all stopped, or -1.
  double stoppedAllAt() {
    note();
    double at = -1;
    for (const auto& [time, event] : heard_) {
      if (event.kind == "stop-all") at = time;
    }
    return at;
  }

  /// The file name of the picture `sprite` shows (the level-exit overlay empties the texture
  /// cache, so pictures are told by their file); empty for none.
  static std::string pictureOf(const engine::Node* node) {
    auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    if (!sprite || !sprite->getTexture()) return {};
    const std::string& path = sprite->getTexture()->getPath();
    return path.substr(path.find_last_of('/') + 1);
  }

  /// Opens `factory`'s scene with WhichIntroduction at `card` and notes when it opened.
  template <class T>
  T* open(engine::Scene* (*factory)(), int card) {
    WhichIntroduction = card;
    T* opened = ScreenTest::open<T>(factory);
    opened_ = h_.time();
    return opened;
  }

  /// Taps Skip on `card` as soon as it counts (the card closes 0.9 s later); answers when the
  /// card's screen starts.
  double skipCard(IntroductionScreen* card) {
    tapNode(card->getSkip());
    return h_.time() + 0.9;
  }

  double opened_ = 0;

 private:
  void note() {
    const auto& events = h_.audio().events();
    for (; noted_ < events.size(); ++noted_) heard_.emplace_back(h_.time(), events[noted_]);
  }

  std::vector<std::pair<double, engine::AudioRecorder::Event>> heard_;
  size_t noted_ = 0;
};
