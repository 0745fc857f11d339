/*
 * Builds the common frame of a stage show and handles its skip button. A screen calls
 * initStageFrame first and then adds its own parts; the card and the music change places in the
 * build order with CardOrder. A touch on the skip button silences and cancels the running show,
 * then hands over to the screen's skipTarget after a short wait.
 */
#include "game/stage/stage_screen.h"

#include "game/foundation/design_space.h"
#include "game/foundation/feedback_effects.h"
#include "game/foundation/game_state.h"
#include "game/foundation/level_registry.h"
#include "game/foundation/particle_setup.h"
#include "game/foundation/plain_sprite.h"
#include "game/foundation/sound_cues.h"
#include "game/shell/introduction_screen.h"
#include "game/shell/setting_panel.h"
#include "game/stage/stage_cast.h"
#include "platform/engine/audio.h"
#include "platform/engine/director.h"
#include "platform/engine/sprite.h"

namespace {
constexpr int kParticlesZ = 100;
constexpr int kLevelExitZ = 1000;
constexpr int kSkipZ = 100;
constexpr float kSkipDelay = 0.5f;
}  // namespace

bool StageScreen::initStageFrame(const std::string& music, CardOrder card, int introduction,
                                 IntroductionScreen::Place place) {
  if (!initLayer()) return false;
  // A card that cannot be built does not stop the frame: the other parts are still added and the
  // failure comes back in the final result. With kByScreen no card is tried here, so this stays
  // true.
  bool built = true;
  if (card == CardOrder::kFirst) {
    built = addIntroduction(introduction, place);
    playMusic(music);
  }
  openScreen();
  particles_ = ParticleSetup::create();
  if (particles_) addChild(particles_, kParticlesZ);
  if (card == CardOrder::kAfterParticles) built = addIntroduction(introduction, place);
  if (card != CardOrder::kFirst) playMusic(music);
  background_ = createPlainSprite(this, "CatWalk_Bg.png", WindowCentre(), 0);
  levelExit_ = SettingPanel::create();
  if (levelExit_) addChild(levelExit_, kLevelExitZ);
  return built && particles_ && levelExit_;
}

bool StageScreen::addIntroduction(int introduction, IntroductionScreen::Place place) {
  introduction_ = IntroductionScreen::AddTo(this, introduction, place);
  return introduction_ != nullptr;
}

void StageScreen::scheduleStartVocal() {
  scheduleOnce([this](float) { Start_Vocal(); }, 1.0f, "Start_Vocal");
}

skeleton::SkeletonAnimation* StageScreen::addAnchor(float scale, engine::Vec2 position) {
  anchor_ = createAnchorGirl(this, scale, position);
  return anchor_;
}

engine::Sprite* StageScreen::addSkipButton(bool parked) {
  engine::Size window = engine::Director::instance().getWinSize();
  // With I5_Width at 0, a 1024 by 768 window puts the button at (964, 708).
  engine::Vec2 corner{window.width - 60 + static_cast<float>(I5_Width), window.height - 60};
  skip_ = createPlainSprite(this, "Setting_Skip.png", parked ? kParkingPoint : corner, kSkipZ);
  return skip_;
}

bool StageScreen::onTouchBegan(engine::Touch* touch, engine::Event*) {
  // Recorded first, since isTouched is given only the sprite and not the touch.
  recordTouch(touch);
  if (!isTouched(skip_)) return true;
  skip();
  return false;
}

void StageScreen::skip() {
  // The order matters: the effects stop before TapSound, or the tap itself would be cut off, and
  // the old callbacks, a pending Start_Vocal among them, are cleared before SkipTarget is
  // scheduled, or it would be cleared with them.
  engine::Audio::instance().stopAllEffects();
  stopAllActions();
  unscheduleAllCallbacks();
  TapSound();
  BouncingJelly(skip_, 0.2f, 0);
  DisableKeyBack();
  DisableTouch();
  scheduleOnce([this](float) { skipTarget(); }, kSkipDelay, "SkipTarget");
}
