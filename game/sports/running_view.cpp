/*
 * Supplies the running race's part of the shared tap-race flow: its settings, the track and three
 * skeleton runners. The base class drives it, calling createBG first because the runners are added
 * to the layer made there. After the start, CycleAnimation keeps each runner's queue filled, while
 * ticked and winnerFound change speed and animation at set moments.
 */
#include "game/sports/running_view.h"

#include <string>

#include "game/foundation/design_space.h"
#include "game/foundation/game_state.h"
#include "game/foundation/node_builders.h"
#include "game/foundation/plain_sprite.h"
#include "game/shell/setting_panel_sports.h"
#include "game/sports/cycling_track.h"
#include "platform/engine/actions.h"
#include "platform/engine/audio.h"
#include "platform/engine/layer.h"
#include "platform/engine/sprite.h"
#include "platform/skeleton/skeleton_animation.h"

namespace {
SettingPanelSports* firstRoundExit() {
  return SettingPanelSports1::create();
}

// The first step and the button's growth both begin at 1.3 s; the growth takes 0.2 s, so the
// button is full size at 1.5 s, the hint's delay. With no tickSound the steps are silent.
const TapRaceSetup kRunning = {
    .rules = &kRunningRules,
    .roundPosition = &VarSport1View,
    .position = 1,
    .introduction = 6,
    .music = "5.Sports competition1_music.mp3",
    .makeLevelExit = &firstRoundExit,
    .startDelay = 0,
    .buttonDelay = 1.3f,
    .hintDelay = 1.5f,
    .firstTick = 1.3f,
    .tickSound = nullptr,
    .barsOffsetY = 0,
    .heads = {"RunningProgressChar3.png", "RunningProgressChar2.png", "RunningProgressChar1.png"},
    .headY = 742,
    .headOffsetY = 0,
    .headStepY = -10,
    .headStepZ = 0,
    .cloudBase = 700,
    .cloudSpread = 68,
    .starDelay = 0,
    .cardText =
        "After running competition, there's a swimming competition. Contestants need to "
        "perform their best and swim till the other end.",
    .cardVoice = "After running competition, there's a swimming competition.mp3",
    .startPulseDelay = 7.65f,
    .nextEvent = "SwimmingRaceView",
};

}  // namespace

engine::Scene* RunningView::createScene() {
  return createSceneWith<RunningView>();
}

RunningView::RunningView() : TapRace(kRunning) {}

void RunningView::createBG() {
  scroll_ = engine::Layer::create();
  addChild(scroll_, 1);
  BuildCyclingTrack(scroll_);
  createPlainSprite(scroll_, "BoundaryLine.png", DesignPoint(260, 275), 0);
}

void RunningView::createCharacters() {
  DesignFactors design = CurrentDesignFactors();
  for (int k = 0; k < 3; ++k) {
    std::string name = "Running_Boy_" + std::to_string(3 - k);
    runners_[k] =
        createSkeletonAnimation(scroll_, name + ".json", name + ".atlas", 1.0f, kParkingPoint, 5);
    runners_[k]->setScale(-0.21f, 0.21f);
    runners_[k]->setAnimation(0, "Idle_To_Start_Up", false);
    // The base class moves, measures and fades the racers through racers_, so each slot must hold
    // the same node as runners_.
    racers_[k] = runners_[k];
  }
  // This needs the finished loop, since the player's runner is the parent. The indicator stays
  // hidden until StartRace shows it.
  indicator_ = createPlainSprite(runners_[model_.player()], "CycleCharINDICATION.png",
                                 DesignPoint(-72, 494), 1);
  indicator_->setAnchorPoint({0.5f, 0});
  indicator_->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::ScaleTo::create(0.2f, 0.9f, 0.8f), engine::ScaleTo::create(0.3f, 1.0f, 1.0f))));
  indicator_->setVisible(false);

  // These replace the parking point and the temporary scale. Lower lanes get larger runners, and
  // the negative x scale mirrors them.
  runners_[0]->setPosition(DesignPoint(218, 291));
  runners_[0]->setScale(-0.65f, 0.65f);
  runners_[1]->setPosition(DesignPoint(183, 171));
  runners_[1]->setScale(-0.75f, 0.75f);
  runners_[2]->setPosition(173 * design.sx - 30, 161 * design.sy - 110);
  runners_[2]->setScale(-0.85f, 0.85f);
}

void RunningView::setTimeScale(float scale) {
  for (skeleton::SkeletonAnimation* runner : runners_) runner->setTimeScale(scale);
}

void RunningView::startRacers() {
  // The runners start slowed, so tick 2 leaves the speed as it is and tick 4 brings it to normal.
  // With the first tick at 1.3 s and 0.5 s between ticks, that is about 2.8 s after StartRace.
  setTimeScale(0.8f);
  for (skeleton::SkeletonAnimation* runner : runners_) {
    runner->setAnimation(0, "Start_To_Run", false);
  }
  engine::Audio& audio = engine::Audio::instance();
  audio.playEffect("cycle cheer.mp3", true);
  audio.playEffect("Tap the button as fast as you can to reach the finish line first.mp3");
}

void RunningView::ticked(int tick) {
  if (tick == 2) setTimeScale(0.8f);
  if (tick == 4) setTimeScale(1.0f);
}

void RunningView::winnerFound(int k) {
  // Clearing the track drops the queued "Running" entries, so the winning animation starts at
  // once.
  runners_[k]->clearTracks();
  runners_[k]->setAnimation(0, "Running_To_Win", false);
  runners_[k]->addAnimation(0, "Running", true);
}

void RunningView::CycleAnimation(float) {
  for (skeleton::SkeletonAnimation* runner : runners_) {
    const skeleton::TrackEntry* current = runner->getCurrent(0);
    // An entry that already has a follower needs nothing more; this keeps the per-frame call from
    // piling up animations.
    if (current && current->hasNext()) continue;
    if (state_ == kWaiting) {
      runner->addAnimation(0, "Start_Up", false);
    } else {
      runner->addAnimation(0, "Running", false);
      runner->addAnimation(0, "Running", false);
    }
  }
}
