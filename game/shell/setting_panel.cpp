/*
 * Holds a running level still while the player answers a yes/no question, then either wakes it or
 * leaves for the map. A touch goes from onTouchBegan to openLevelQuestion, which opens the popup
 * before it freezes the host; the answer comes back in closedOnNo or answeredYes. The host is
 * simply the parent node, so without a parent there is no level to freeze or wake. Subclasses
 * alter the steps through createYESNO, forgetRounds, leftForMap and hostChildrenResumed.
 */
#include "game/shell/setting_panel.h"

#include "game/foundation/demo_class.h"
#include "game/foundation/feedback_effects.h"
#include "game/foundation/game_state.h"
#include "game/foundation/plain_sprite.h"
#include "game/foundation/planted_fault.h"
#include "game/foundation/scene_replacement.h"
#include "game/foundation/sound_cues.h"
#include "game/foundation/yes_no_popup.h"
#include "game/shell/level_screen.h"
#include "platform/engine/actions.h"
#include "platform/engine/audio.h"
#include "platform/engine/director.h"
#include "platform/engine/sprite.h"
#include "platform/engine/texture_cache.h"
#include "platform/engine/transition_fade.h"

namespace {
constexpr const char* kQuestion = "Are you sure you want to go to level screen?";
}

SettingPanel* SettingPanel::create() {
  return engine::createAutoreleased<SettingPanel>();
}

engine::Scene* SettingPanel::createScene() {
  return createSceneWith<SettingPanel>();
}

bool SettingPanel::init() {
  return initPanel();
}

bool SettingPanel::initPanel() {
  if (!initLayer()) return false;
  openScreen();
  engine::TextureCache::instance().removeAllTextures();
  engine::TextureCache::instance().removeUnusedTextures();
  engine::Size window = engine::Director::instance().getWinSize();
  levelButton_ = createPlainSprite(this, "Level.png",
                                   {60.0f - static_cast<float>(I5_Width), window.height - 65}, 100);
  return true;
}

void SettingPanel::createYESNO() {
  YesNoPopup* popup = openQuestion(kQuestion);
  if (!popup) return;
  popup->setScaleX(0.85f);
  popup->getDimmer()->setScaleX(1.3f);
}

bool SettingPanel::onTouchBegan(engine::Touch* touch, engine::Event*) {
  recordTouch(touch);
  // A touch taken by the question ends here, so the level button cannot open a second one.
  if (takeQuestionTouch()) return false;
  if (isTouched(levelButton_)) openLevelQuestion();
  return true;
}

void SettingPanel::openLevelQuestion() {
  createYESNO();
  freezeHost();
  BouncingJelly(levelButton_, 0.2f, 0);
  engine::Audio::instance().pauseAllEffects();
  // Played after the pause, so the tap is heard while the level's effects are held.
  TapButtonSound();
}

void SettingPanel::freezeHost() {
  engine::Node* host = getParent();
  if (!host) return;
  for (engine::Node* child : host->getChildren()) child->pause();
  host->pause();
  // The loop has paused this overlay too, since it is one of the host's children.
  resume();
}

void SettingPanel::closedOnNo() {
  if (Planted(Fault::NoLeavesLevelPaused)) return;
  if (engine::Node* host = getParent()) {
    for (engine::Node* child : host->getChildren()) child->resume();
    hostChildrenResumed();
    host->resume();
  }
  engine::Audio::instance().resumeAllEffects();
}

void SettingPanel::answeredYes(YesNoPopup& popup) {
  DisableTouch();
  DisableKeyBack();
  demoClass::BrivoPromotion_HideMoreButton();
  forgetRounds();
  // The paused sounds of the level being left must never be resumed by a later screen.
  engine::Audio::instance().stopAllEffects();
  // Has to follow the stop above, which would cut it off.
  TapSound();
  BouncingJelly(popup.getYes(), 0.2f, 0);
  // The 0.4 s wait leaves room for the 0.2 s bounce before the scene changes.
  popup.getYes()->runAction(engine::Sequence::create(
      engine::DelayTime::create(0.4f), engine::CallFunc::create([this] {
        // A round's overlay may take itself away once the exit has begun.
        engine::RefPtr<SettingPanel> keep(this);
        demoClass::ShowFullScreenAd();
        ReplaceScene(engine::TransitionFade::create(0.1f, Level_Screen::createScene()));
        leftForMap();
      })));
}

// Element 0 is left as it was; the sports overlays override this to clear just their own round.
void SettingPanel::forgetRounds() {
  WhichSubLevel[1] = WhichSubLevel[2] = WhichSubLevel[3] = 0;
}
