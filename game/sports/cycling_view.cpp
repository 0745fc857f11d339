/*
 * Fills in the cycling race on top of TapRace: a settings table goes to the base constructor, and
 * the overrides build the track and cyclists and react to the start, the ticks and the winner.
 * When the race is over the sounds stop and the judges' score board appears 2.7 s later. A
 * separate game-over card, while present, takes every touch and leads to a replay or to the level
 * screen. The result travels in the global isWin.
 */
#include "game/sports/cycling_view.h"

#include <string>

#include "game/foundation/design_space.h"
#include "game/foundation/game_state.h"
#include "game/foundation/node_builders.h"
#include "game/foundation/plain_sprite.h"
#include "game/foundation/round_fade_transition.h"
#include "game/foundation/scene_replacement.h"
#include "game/shell/level_screen.h"
#include "game/shell/setting_panel_sports.h"
#include "game/sports/cycling_track.h"
#include "game/stage/judge_score_view.h"
#include "platform/engine/actions.h"
#include "platform/engine/audio.h"
#include "platform/engine/label.h"
#include "platform/engine/layer.h"
#include "platform/engine/random.h"
#include "platform/engine/sprite.h"
#include "platform/skeleton/skeleton_animation.h"

namespace {
// The table needs a function returning the base panel type, and a pointer to a function returning
// a derived type does not convert to that.
SettingPanelSports* secondRoundExit() {
  return SettingPanelSports2::create();
}

// The heads run 3, 2, 1 because createCharacters puts boy 3 - k in lane k: lane 0 has boy 3 and
// lane 2 has boy 1. Both orders must change together.
const TapRaceSetup kCycling = {
    .rules = &kCyclingRules,
    .roundPosition = &VarSport2View,
    .position = 2,
    .introduction = 0,
    .music = "5.Sports competition1_music.mp3",
    .makeLevelExit = &secondRoundExit,
    .startDelay = 1.0f,
    .buttonDelay = 0,
    .hintDelay = 1.5f,
    .firstTick = 0.5f,
    .tickSound = nullptr,
    .barsOffsetY = 0,
    .heads = {"CycleProgressChar3.png", "CycleProgressChar2.png", "CycleProgressChar1.png"},
    .headY = 742,
    .headOffsetY = 0,
    .headStepY = -10,
    .headStepZ = 0,
    .cloudBase = 700,
    .cloudSpread = 68,
    .starDelay = 0.3f,
    .cardText = "",
    .cardVoice = nullptr,
    .startPulseDelay = 0,
    .nextEvent = "",
};

constexpr int kBoardZ = 1000000;
constexpr int kCyclingScoreBoard = 5;
constexpr int kSecondRound = 2;

struct Lane {
  float x, y, scale;
};
// From the top lane down: each lower lane starts further left and has a larger cyclist, which
// gives depth.
constexpr std::array<Lane, 3> kLanes = {{{316, 366, 0.8f}, {241, 264, 0.9f}, {173, 161, 1.0f}}};
}  // namespace

engine::Scene* CyclingView::createScene() {
  return createSceneWith<CyclingView>();
}

CyclingView::CyclingView() : TapRace(kCycling) {}

bool CyclingView::init() {
  // winnerFound only sets this to true, so it has to be cleared before each race or an earlier win
  // would stand.
  isWin = false;
  return TapRace::init();
}

void CyclingView::GameOverPopup() {
  // A second call while the card is up does nothing, so there is never a second card with the
  // button pointers moved to it.
  if (getGameOverCard()) return;
  engine::Layer* card = engine::Layer::create();
  addChild(card, kGameOverZ, kGameOverTag);
  createPlainSprite(card, "Complete_PopupBg.png", {512, 384}, 0);
  createPlainSprite(card, "Common_gameover.jpg", {512, 384}, 1);
  engine::Label* text = engine::Label::createWithTTF("You Win ....", "Big_Bottom_Cartoon.ttf", 38);
  text->setTextColor({0, 0, 255, 255});
  text->setPosition(512, 480);
  card->addChild(text, 2);
  replay_ = createPlainSprite(card, "Setting_Reply.png", {392, 300}, 2);
  levelMap_ = createPlainSprite(card, "Level.png", {512, 300}, 2);
  next_ = createPlainSprite(card, "Setting_Next.png", {632, 300}, 2);
}

// Gives null when no child has the tag or when that child is not a layer. The other methods use
// this as the test for whether the card is showing.
engine::Layer* CyclingView::getGameOverCard() const {
  return dynamic_cast<engine::Layer*>(getChildByTag(kGameOverTag));
}

bool CyclingView::onTouchBegan(engine::Touch* touch, engine::Event* event) {
  // The three button pointers are set together with the card, so they are tested only once it
  // exists. Until then touches go to the race.
  if (!getGameOverCard()) return TapRace::onTouchBegan(touch, event);
  recordTouch(touch);
  if (isTouched(replay_)) {
    leaveGameOver(true);
  } else if (isTouched(levelMap_) || isTouched(next_)) {
    leaveGameOver(false);
  }
  return true;
}

void CyclingView::leaveGameOver(bool replay) {
  // Touches and the back key go off at once, because a second tap during the half-second wait
  // would queue another scene change.
  DisableTouch();
  DisableKeyBack();
  runAction(engine::Sequence::create(
      engine::DelayTime::create(0.5f), engine::CallFunc::create([replay] {
        ReplaceScene(RoundFadeTransition::create(
            1.0f, replay ? CyclingView::createScene() : Level_Screen::createScene()));
      })));
}

void CyclingView::createBG() {
  // createCharacters adds the cyclists to this layer, so the background must be built first.
  scroll_ = engine::Layer::create();
  addChild(scroll_, 1);
  BuildCyclingTrack(scroll_);
}

void CyclingView::createCharacters() {
  DesignFactors design = CurrentDesignFactors();
  for (int k = 0; k < 3; ++k) {
    std::string name = "boy_" + std::to_string(3 - k) + "_With_Cycle";
    cyclists_[k] =
        createSkeletonAnimation(scroll_, name + ".json", name + ".atlas", 1.0f, kParkingPoint, 5);
    cyclists_[k]->setScale(0.21f);
    cyclists_[k]->setAnimation(0, "Idle", false);
    // The base class's list gets the same pointers, so both arrays always refer to the same three
    // cyclists.
    racers_[k] = cyclists_[k];
  }
  indicator_ = createPlainSprite(cyclists_[model_.player()], "CycleCharINDICATION.png",
                                 DesignPoint(28, 334), 1);
  indicator_->setAnchorPoint({0.5f, 0});
  indicator_->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::ScaleTo::create(0.2f, 0.9f, 0.8f), engine::ScaleTo::create(0.3f, 1.0f, 1.0f))));
  indicator_->setVisible(false);
  for (int k = 0; k < 3; ++k) {
    // The 20 units come off after scaling. With design factors of 1, lane 0 stands at y 346 and
    // lane 2 at 141.
    cyclists_[k]->setPosition(kLanes[k].x * design.sx, kLanes[k].y * design.sy - 20);
    cyclists_[k]->setScale(kLanes[k].scale);
  }
}

void CyclingView::setTimeScale(float scale) {
  for (skeleton::SkeletonAnimation* cyclist : cyclists_) cyclist->setTimeScale(scale);
}

void CyclingView::startRacers() {
  setTimeScale(0.5f);
  for (skeleton::SkeletonAnimation* cyclist : cyclists_) {
    cyclist->setAnimation(0, "Idle_To_Cycle", false);
  }
  engine::Audio& audio = engine::Audio::instance();
  // The cheer loops, so it goes on until afterEndStep stops all effects.
  audio.playEffect("cycle cheer.mp3", true);
  audio.playEffect("Tap the button as fast as you can to reach the finish line first.mp3");
}

// Works with startRacers to bring the clips up to speed: 0.5 at the start, 0.8 from tick 2 and
// full speed from tick 4.
void CyclingView::ticked(int tick) {
  if (tick == 2) setTimeScale(0.8f);
  if (tick == 4) setTimeScale(1.0f);
}

void CyclingView::winnerFound(int k) {
  cyclists_[k]->setAnimation(0, "Cycling_Winning", false);
  if (k == model_.player()) isWin = true;
}

void CyclingView::afterEndStep() {
  engine::Audio::instance().stopAllEffects();
  scheduleOnce(&CyclingView::showBoard, 2.7f);
}

void CyclingView::showBoard(float) {
  // Both globals are set before the board is created, because create itself is told nothing about
  // the event.
  WhichSubLevel[kSecondRound] = 0;
  WhichScoreBoard = kCyclingScoreBoard;
  if (JudgeScoreView* board = JudgeScoreView::create()) addChild(board, kBoardZ, kBoardTag);
}

void CyclingView::CycleAnimation(float) {
  for (skeleton::SkeletonAnimation* cyclist : cyclists_) {
    const skeleton::TrackEntry* current = cyclist->getCurrent(0);
    // Adds clips only once the last one is playing, so at most two wait in a cyclist's queue. An
    // empty track also gets new clips.
    if (current && current->hasNext()) continue;
    if (state_ == kWaiting) {
      cyclist->addAnimation(0, engine::Random::instance().next32() % 2 == 0 ? "Idle" : "Idle_EB",
                            false);
    } else {
      cyclist->addAnimation(0, "Cycling", false);
      cyclist->addAnimation(0, "Cycling", false);
    }
  }
}
