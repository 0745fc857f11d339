/*
 * Adds a skip to the next event on top of the level-exit overlay, with everything that differs
 * between the two rounds kept in one SportsRound record each. The round's position is read while
 * the overlay is built, to place the next button, and again on a tap, to find the following event.
 * The question, the freeze and the exit to the map stay in the base class, which calls back into
 * the overrides here.
 */
#include "game/shell/setting_panel_sports.h"

#include "game/foundation/design_space.h"
#include "game/foundation/feedback_effects.h"
#include "game/foundation/game_state.h"
#include "game/foundation/plain_sprite.h"
#include "game/foundation/round_fade_transition.h"
#include "game/foundation/scene_replacement.h"
#include "game/foundation/sound_cues.h"
#include "game/foundation/yes_no_popup.h"
#include "game/shell/scene_or_level_map.h"
#include "platform/engine/actions.h"
#include "platform/engine/audio.h"
#include "platform/engine/director.h"
#include "platform/engine/sprite.h"

namespace {
constexpr const char* kQuestion = "Are you sure you want to go to level screen?";

// Overlays keep a reference to this record, not a copy, so it has to outlive them. Position 1 is
// "RunningView" and position 3, the last event, is "Football".
const SportsRound kFirstRound = {
    &VarSport1View, 1, 3, {"RunningView", "SwimmingRaceView", "Football"}, true};
const SportsRound kSecondRound = {&VarSport2View, 2, 2, {"HourseRaceView", "CyclingView"}, false};
}  // namespace

SettingPanelSports1* SettingPanelSports1::create() {
  return engine::createAutoreleased<SettingPanelSports1>();
}
engine::Scene* SettingPanelSports1::createScene() {
  return createSceneWith<SettingPanelSports1>();
}
SettingPanelSports1::SettingPanelSports1() : SettingPanelSports(kFirstRound) {}

SettingPanelSports2* SettingPanelSports2::create() {
  return engine::createAutoreleased<SettingPanelSports2>();
}
engine::Scene* SettingPanelSports2::createScene() {
  return createSceneWith<SettingPanelSports2>();
}
SettingPanelSports2::SettingPanelSports2() : SettingPanelSports(kSecondRound) {}

bool SettingPanelSports::initRound() {
  if (!initPanel()) return false;
  engine::Size window = engine::Director::instance().getWinSize();
  previous_ = createPlainSprite(this, "SetttingPrevBtn.png", kParkingPoint, 100);
  next_ = createPlainSprite(this, "SetttingNextBtn.png",
                            {window.width - 60 + static_cast<float>(I5_Width), window.height - 65},
                            100);
  // In the first round position 3 parks the button, while 1 and 2 leave it in the corner. The
  // position must therefore be set before the overlay is built.
  if (*round_.position == round_.lastEvent) next_->setPosition(kParkingPoint);
  WhichSubLevel[round_.subLevel] = 2;
  return true;
}

// Positions count from 1 and the vector from 0: in the second round 2 gives "CyclingView", while 0
// and 3 give null.
const std::string* SettingPanelSports::eventAt(int position) const {
  if (position < 1 || position > static_cast<int>(round_.events.size())) return nullptr;
  return &round_.events[position - 1];
}

// Runs before the host is frozen, so the hook's false call finds the host's children still
// running.
void SettingPanelSports::createYESNO() {
  openQuestion(kQuestion);
  if (questionHook_) questionHook_(false);
}

bool SettingPanelSports::onTouchBegan(engine::Touch* touch, engine::Event*) {
  recordTouch(touch);
  if (takeQuestionTouch()) return false;
  if (isTouched(getLevelButton())) {
    openLevelQuestion();
    return true;
  }
  if (isTouched(next_)) {
    skipToNextEvent();
    return false;
  }
  return true;
}

void SettingPanelSports::skipToNextEvent() {
  // The target is looked up first: a position outside the round must not stop the event below.
  int position = *round_.position + 1;
  const std::string* event = eventAt(position);
  if (!event) return;
  // The callback below carries its own copy of the name, so it needs nothing from this overlay
  // when it fires.
  std::string target = *event;

  engine::Audio::instance().stopAllEffects();
  // Both stops on this overlay must come before the exit action is started further down, or they
  // would cancel it.
  stopAllActions();
  if (engine::Node* host = getParent()) {
    host->unscheduleAllCallbacks();
    host->stopAllActions();
  }
  unscheduleAllCallbacks();
  TapSound();
  BouncingJelly(next_, 0.2f, 0);
  DisableKeyBack();
  DisableTouch();
  *round_.position = position;
  runAction(engine::Sequence::create(
      engine::DelayTime::create(0.5f), engine::CallFunc::create([target] {
        ReplaceScene(RoundFadeTransition::create(1.0f, MakeSceneOrLevelMap(target)));
      })));
}

// The other round's element keeps its value, unlike in the base class, which clears all three.
void SettingPanelSports::forgetRounds() {
  WhichSubLevel[round_.subLevel] = 0;
}

// The caller holds a reference to the overlay during this call, so the removal cannot destroy it
// midway.
void SettingPanelSports::leftForMap() {
  if (round_.removedOnExit) removeFromParent();
}

// The host's children have already been resumed, so a child the hook pauses here is not woken
// again by that loop.
void SettingPanelSports::hostChildrenResumed() {
  if (questionHook_) questionHook_(true);
}
