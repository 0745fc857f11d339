/*
 * Slides a yes/no question into view and turns the tap on it into a scene change or a slide back
 * out. init builds the popup and sets up the back key and touches; onTouchBegan looks the popup up
 * through getPopup and hands it to answerYes or answerNo. Both switch touch off and run their
 * later steps as actions on the tapped button, so an answer under way cannot be given twice. No
 * pointer to the popup is stored in this class.
 */
#include "game/shell/exit_popup.h"

#include "game/foundation/demo_class.h"
#include "game/foundation/design_space.h"
#include "game/foundation/feedback_effects.h"
#include "game/foundation/game_state.h"
#include "game/foundation/node_builders.h"
#include "game/foundation/scene_replacement.h"
#include "game/foundation/sound_action.h"
#include "game/foundation/sound_cues.h"
#include "game/foundation/yes_no_popup.h"
#include "game/shell/level_screen.h"
#include "platform/engine/actions.h"
#include "platform/engine/audio.h"
#include "platform/engine/sprite.h"
#include "platform/engine/transition_fade.h"

namespace {
constexpr engine::Vec2 kAboveWindow{0, 1500};
constexpr const char* kEnableKeyBackKey = "EnableKeyBack";
}  // namespace

engine::Scene* ExitPopup::createScene() {
  return createSceneWith<ExitPopup>();
}

void ExitPopup::replayLevel() {
  ReplaceScene(createScene());
}

bool ExitPopup::init() {
  if (!initLayer()) return false;
  reportScreen();
  quietPromotion();
  scheduleOnce([this](float) { Start_Vocal(); }, 1.0f, "Start_Vocal");
  createExitPopup_LandScape();
  installKeyBack();
  // This screen lets the back key in only after two seconds.
  unschedule(kEnableKeyBackKey);
  scheduleOnce([this](float) { EnableKeyBack(); }, 2.0f, kEnableKeyBackKey);
  installTouch(true);
  applyNarrowLayout();
  return true;
}

void ExitPopup::createExitPopup_LandScape() {
  YesNoPopup* popup = YesNoPopup::open(this, kQuestion);
  if (!popup) return;
  popup->setPosition(kAboveWindow);
  popup->runAction(engine::Sequence::create(
      engine::DelayTime::create(0.1f),
      engine::EaseBackInOut::create(engine::MoveTo::create(kSlideSeconds, {0, 0}))));
  // 1.1 s is the 0.1 s wait plus half of the 2 s slide, so the sound falls in the middle of the
  // move; change it together with kSlideSeconds.
  runAction(engine::Sequence::create(engine::DelayTime::create(1.1f),
                                     SoundAction::create("panel entry.mp3", 0.39f, 0)));
}

void ExitPopup::createExitPopup() {
  YesNoPopup* popup = YesNoPopup::open(this, kStartOverQuestion);
  if (!popup || !IsWellDonePopup) return;
  // Under the panel and over the dimmer, which stays first in drawing order.
  popup->reorderChild(popup->getDimmer(), -1);
  DesignFactors design = CurrentDesignFactors();
  createSprite(popup, {kWellDoneBackLight, {512 * design.sx, 384 * design.sy}, -1});
}

void ExitPopup::Start_Vocal() {
  Entry_Sound();
}

YesNoPopup* ExitPopup::getPopup() const {
  return YesNoPopup::of(this);
}

bool ExitPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
  recordTouch(touch);
  YesNoPopup* popup = getPopup();
  if (!popup) return true;
  if (isTouched(popup->getYes())) {
    answerYes(*popup);
  } else if (isTouched(popup->getNo())) {
    answerNo(*popup);
  }
  return false;
}

void ExitPopup::answerYes(YesNoPopup& popup) {
  demoClass::BrivoPromotion_HideMoreButton();
  // Effects stop before TapButtonSound, which this call would otherwise cut short.
  engine::Audio::instance().stopAllEffects();
  // Clearing this node also drops a pending EnableKeyBack when YES comes within the first two
  // seconds, so the back key cannot come on again after DisableKeyBack.
  for (engine::Node* node : {static_cast<engine::Node*>(this), getParent()}) {
    if (!node) continue;
    node->stopAllActions();
    node->unscheduleAllCallbacks();
  }
  TapButtonSound();
  DisableTouch();
  DisableKeyBack();
  BouncingJelly(popup.getYes(), 0.2f, 0);
  // The callback captures nothing and runs on the button, so clearing the screen's own actions
  // does not touch it.
  popup.getYes()->runAction(engine::Sequence::create(
      engine::DelayTime::create(0.4f), engine::CallFunc::create([] {
        demoClass::ShowFullScreenAd();
        ReplaceScene(engine::TransitionFade::create(0.1f, Level_Screen::createScene()));
      })));
}

void ExitPopup::answerNo(YesNoPopup& popup) {
  TapSound();
  DisableTouch();
  BouncingJelly(popup.getNo(), 0.2f, 0);
  popup.getNo()->runAction(engine::Sequence::create(
      engine::DelayTime::create(0.4f), engine::CallFunc::create([this] {
        // Looked up again, because the popup may have gone during the 0.4 s wait.
        YesNoPopup* open = getPopup();
        if (!open) return;
        open->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.1f),
            engine::EaseBackInOut::create(engine::MoveTo::create(kSlideSeconds, kAboveWindow)),
            engine::CallFunc::create([this] {
              // Reached about 2.5 s after the tap: 0.4 s on the button, 0.1 s of waiting and 2 s
              // of sliding. Touch stays off until then, so the leaving question cannot be
              // answered.
              EnableTouch();
              removeChildByTag(YesNoPopup::kTag);
              demoClass::BrivoPromotion_ShowMoreButton();
              if (touchListener_) touchListener_->setSwallowTouches(false);
            })));
        runAction(engine::Sequence::create(engine::DelayTime::create(1.1f),
                                           SoundAction::create("panel exit.mp3", 0.52f, 0)));
      })));
}
