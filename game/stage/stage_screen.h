#pragma once
// What the stage shows share as screens: the frame every stage screen's initialiser builds (the
// ignored back key, the touch listener, a particle layer, the introduction card, the looping music,
// the stage background and the level-exit overlay), the anchor girl, and the skip button that cuts
// a show short.

#include <string>

#include "game/foundation/level_registry.h"
#include "game/foundation/screen_layer.h"
#include "game/shell/introduction_screen.h"

namespace engine {
class Sprite;
}
namespace skeleton {
class SkeletonAnimation;
}

class ParticleSetup;
class SettingPanel;

class StageScreen : public ScreenLayer {
 public:
  /// The skip button when the touch lies on it (the show stops and the skip target follows 0.5 s
  /// later; the touch is not claimed); any other touch is claimed and does nothing.
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

  engine::Sprite* getBackground() const { return background_; }
  engine::Sprite* getSkipButton() const { return skip_; }
  skeleton::SkeletonAnimation* getAnchor() const { return anchor_; }
  ParticleSetup* getParticles() const { return particles_; }
  IntroductionScreen* getIntroduction() const { return introduction_; }
  SettingPanel* getLevelExit() const { return levelExit_; }

 protected:
  std::string tapSoundFile() const override { return kOtherButtonSound; }

  /// Where the introduction card comes in a frame's order.
  enum class CardOrder {
    kFirst,           // before everything else, the music next and then the analytics name
    kAfterParticles,  // after the particle layer, before the music
    kByScreen,        // not built by the frame: the screen adds it with addIntroduction
  };
  /// The frame, in this order: the layer's own initialisation (false ends it with false), the
  /// screen's analytics name, the host's promotion quieted, the back key (ignored; on after
  /// 1 s), the touch listener, the particle layer (z 100), `music` looping, the stage background
  /// "CatWalk_Bg.png" at the window centre (z 0) and the level-exit overlay (z 1000), with the
  /// introduction card where `card` puts it (the current WhichIntroduction unless `introduction`
  /// names another, at `place`); false when a layer of these cannot be built. The screen then adds
  /// its own parts, its play area and the squeeze.
  bool initStageFrame(const std::string& music, CardOrder card,
                      int introduction = kKeepIntroduction,
                      IntroductionScreen::Place place = IntroductionScreen::kOverScreen);
  /// The introduction card `introduction` (the current WhichIntroduction unless it names
  /// another) at `place`; false when it cannot be built.
  bool addIntroduction(int introduction = kKeepIntroduction,
                       IntroductionScreen::Place place = IntroductionScreen::kOverScreen);
  /// Start_Vocal once, 1 s from now.
  void scheduleStartVocal();
  /// The anchor girl at `scale` at the window point `position` (z 1, sash hidden), kept as the
  /// screen's anchor.
  skeleton::SkeletonAnimation* addAnchor(float scale, engine::Vec2 position);
  /// The skip button "Setting_Skip.png" in the top-right corner (z 100), or parked far outside the
  /// window when `parked`, so that it can never be touched.
  engine::Sprite* addSkipButton(bool parked);
  /// Where a skip leads, 0.5 s after the button was pressed.
  virtual void skipTarget() {}

  engine::Sprite* background_ = nullptr;
  engine::Sprite* skip_ = nullptr;
  skeleton::SkeletonAnimation* anchor_ = nullptr;
  ParticleSetup* particles_ = nullptr;
  IntroductionScreen* introduction_ = nullptr;
  SettingPanel* levelExit_ = nullptr;

 private:
  void skip();
};

/// The stage set: the name the stage shows' shared frame goes by.
using StageSet = StageScreen;
