/*
 * Supplies the swimming race's part of the shared tap-race flow, using plain sprites instead of
 * skeletons. Each contestant has two sprites: a pose that dives from the bank and a swimmer that
 * stays hidden until the dive ends and is then moved as the racer. Unlike the base rule, the race
 * ends on the player's arrival alone, so raceOver and endMarker both look at his swimmer.
 */
#include "game/sports/swimming_race_view.h"

#include <string>
#include <vector>

#include "game/foundation/design_space.h"
#include "game/foundation/game_state.h"
#include "game/foundation/image_change_action.h"
#include "game/foundation/particle_bursts.h"
#include "game/foundation/plain_sprite.h"
#include "game/foundation/sound_action.h"
#include "game/shell/setting_panel_sports.h"
#include "platform/engine/actions.h"
#include "platform/engine/animate.h"
#include "platform/engine/animation.h"
#include "platform/engine/audio.h"
#include "platform/engine/layer.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/sprite.h"

namespace {
SettingPanelSports* firstRoundExit() {
  return SettingPanelSports1::create();
}

// Introduction 0 means no opening card, so the countdown starts by itself 1 s after the scene is
// set up. The first step at 1.2 s falls when the dive ends. A null cardVoice leaves the end card
// silent, and a headStepZ of -1 puts the heads at z 12, 11 and 10.
const TapRaceSetup kSwimming = {
    .rules = &kSwimmingRules,
    .roundPosition = &VarSport1View,
    .position = 2,
    .introduction = 0,
    .music = "5.Sports competition1_music.mp3",
    .makeLevelExit = &firstRoundExit,
    .startDelay = 0,
    .buttonDelay = 1.0f,
    .hintDelay = 1.5f,
    .firstTick = 1.2f,
    .tickSound = "swimming.mp3",
    .barsOffsetY = -30,
    .heads = {"SwimmingProgressChar3.png", "SwimmingProgressChar2.png",
              "SwimmingProgressChar1.png"},
    .headY = 722,
    .headOffsetY = -20,
    .headStepY = 10,
    .headStepZ = -1,
    .cloudBase = 750,
    .cloudSpread = 18,
    .starDelay = 0,
    .cardText =
        "First round of sports competition ends with Football. In this sports, "
        "Contestants need to goal as much as he can. There will be a goal keeper to stop "
        "your penalty shootout.",
    .cardVoice = nullptr,
    .startPulseDelay = 1.0f,
    .nextEvent = "Football",
};

constexpr int kColumns = 15;
constexpr float kPullIn = 300;

std::string numbered(const char* pattern, int a) {
  return pattern + std::to_string(a) + ".png";
}
// For example, ("CharacterPose_", 1, 2) gives "CharacterPose_1_2.png".
std::string numbered(const char* pattern, int a, int b) {
  return pattern + std::to_string(a) + "_" + std::to_string(b) + ".png";
}

// `file` at the right edge of `previous` (at the origin when there is none), anchored at its
// lower-left corner.
engine::Sprite* nextPiece(engine::Node* parent, const std::string& file,
                          const engine::Sprite* previous, int z) {
  engine::Sprite* piece = createPlainSprite(parent, file, {0, 0}, z);
  piece->setAnchorPoint({0, 0});
  if (previous) {
    // The bounding box includes the scale, so pieces join edge to edge as long as the x scale is
    // set before the next piece is placed; the callers here change only the y scale.
    piece->setPosition(previous->getPositionX() + previous->getBoundingBox().size.width, 0);
  }
  return piece;
}
}  // namespace

engine::Scene* SwimmingRaceView::createScene() {
  return createSceneWith<SwimmingRaceView>();
}

SwimmingRaceView::SwimmingRaceView() : TapRace(kSwimming) {}

void SwimmingRaceView::createBG() {
  scroll_ = engine::Layer::create();
  addChild(scroll_, 1);
  engine::Sprite* water = nullptr;
  engine::Sprite* sky = nullptr;
  engine::Sprite* bank = nullptr;
  for (int i = 0; i < kColumns; ++i) {
    // The first column takes picture 1, the last (i = 14) picture 3 and those between picture 2.
    int piece = i == 0 ? 1 : i == kColumns - 1 ? 3 : 2;
    bool even = i % 2 == 0;
    water = nextPiece(scroll_, "SwimmingWater_1.png", water, 0);
    water->setScaleY(1.1f);
    water->setFlippedX(even);
    sky = nextPiece(scroll_, numbered("SwimmingSky_", piece), sky, 0);
    bank = nextPiece(scroll_, numbered("SwimmingBG_", piece), bank, 2);
    // Only the repeated middle picture is mirrored, in columns 2, 4 and so on to 12, which makes
    // the repetition less plain; the end pictures keep their direction.
    bool flipped = even && i >= 2 && i <= 12;
    sky->setFlippedX(flipped);
    bank->setFlippedX(flipped);
    if (engine::ParticleSystem* particles = AddParticle(
            bank, "SkyParticle.plist", {bank->getContentSize().width / 2, 1110}, false, false, 0)) {
      // Free particles stay where they were emitted rather than being carried along when the
      // course scrolls.
      particles->setPositionType(engine::ParticleSystem::PositionType::Free);
    }
  }
  // The far end of the pool closes it off.
  nextPiece(scroll_, "SwimmingSky_3.png", sky, 0)->setFlippedX(true);
  // sky, bank and water still point at the pieces of column 14, so these three form one more
  // column to its right.
  nextPiece(scroll_, "SwimmingBG_3.png", bank, 2)->setFlippedX(true);
  nextPiece(scroll_, "SwimmingWater_1.png", water, 0)->setScaleY(1.1f);
  // A second, see-through row of water over the swimmers.
  engine::Sprite* over = nullptr;
  for (int i = 0; i < kColumns; ++i) {
    // At z 1 this row covers the swimmers at z 0 but stays below the bank at z 2 and the poses at
    // z 3 to 5.
    over = nextPiece(scroll_, "SwimmingWater_1.png", over, 1);
    over->setOpacity(170);
    over->setScaleY(1.1f);
    over->setFlippedX(i % 2 == 0);
  }
}

void SwimmingRaceView::createCharacters() {
  for (int k = 0; k < 3; ++k) {
    poses_[k] = createPlainSprite(scroll_, numbered("CharacterPose_", k + 1, 1), {0, 0}, 5 - k);
    // Swimmers share z 0 with the main water but are added after it, so they are drawn over it.
    swimmers_[k] = createPlainSprite(scroll_, numbered("CharacterInWater_", k + 1, 1), {0, 0}, 0);
    swimmers_[k]->setFlippedX(true);
    swimmers_[k]->setVisible(false);
    racers_[k] = swimmers_[k];
  }
  indicator_ = createPlainSprite(swimmers_[model_.player()], "CycleCharINDICATION.png",
                                 DesignPoint(200, 100), 1);
  indicator_->setTag(kIndicatorTag);
  indicator_->setAnchorPoint({0.5f, 0});
  // The global order lifts the indicator out of its parent's drawing order, so the see-through
  // water at z 1 doesn't cover it.
  indicator_->setGlobalZOrder(1);
  indicator_->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::ScaleTo::create(0.2f, 0.7f, 0.5f), engine::ScaleTo::create(0.3f, 1.0f, 1.0f))));
  indicator_->setVisible(false);

  DesignFactors design = CurrentDesignFactors();
  // Each point lies level with its swimmer's start when the design factors are 1: 167 - 13 = 154,
  // 269 - 20 = 249 and 348 - 10 = 338.
  endPoints_ = {engine::Vec2{14976 * design.sx, 167 * design.sy - 13}, engine::Vec2{14962, 249},
                engine::Vec2{14952, 338}};
  poses_[0]->setPosition(DesignPoint(162, 357));
  poses_[1]->setPosition(DesignPoint(162, 439));
  poses_[2]->setPosition(DesignPoint(191, 517));
  swimmers_[0]->setPosition(332 * design.sx, 167 * design.sy - 13);
  swimmers_[1]->setPosition(359 * design.sx, 269 * design.sy - 20);
  swimmers_[2]->setPosition(385 * design.sx, 348 * design.sy - 10);

  // While the level-exit question shows, the indicator (drawn over everything) goes.
  getLevelExit()->setQuestionHook([this](bool shown) { indicator_->setVisible(shown); });
}

void SwimmingRaceView::startRacers() {
  for (int k = 0; k < 3; ++k) {
    std::vector<std::string> frames;
    for (int f = 1; f <= 10; ++f) frames.push_back(numbered("CharacterInWater_", k + 1, f));
    // Ten frames of 0.2 s make a stroke cycle of 2 s. It already runs while the swimmers are
    // hidden, so they appear in motion.
    swimmers_[k]->runAction(engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::createWithFiles(frames, 0.2f))));
    // The dive takes 0.2 + 0.5 + 0.5 = 1.2 s, matching firstTick, so the swimmers show as they
    // begin to move. Each of the three sequences shows all the swimmers; the repeats change
    // nothing.
    poses_[k]->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.2f),
        ImageChangeAction::create(numbered("CharacterPose_", k + 1, 2), 0),
        engine::DelayTime::create(0.5f),
        ImageChangeAction::create(numbered("CharacterPose_", k + 1, 3), 0),
        engine::DelayTime::create(0.5f), engine::Hide::create(), engine::CallFunc::create([this] {
          for (engine::Sprite* swimmer : swimmers_) swimmer->setVisible(true);
        })));
  }
  // The splash comes at 1.1 s, just before the swimmers appear, and the looping cheer waits until
  // the splash action is done.
  runAction(engine::Sequence::create(
      engine::DelayTime::create(1.1f), SoundAction::create("jump in water.mp3", 3.42f, 0),
      engine::CallFunc::create([] {
        engine::Audio& audio = engine::Audio::instance();
        audio.playEffect("swimming cheer.mp3", true);
        audio.playEffect("Tap the button as fast as you can to reach the finish line first.mp3");
      })));
}

void SwimmingRaceView::moveRacer(int k) {
  // Near the end the model's speed no longer counts: with an end point at x = 14962, a swimmer at
  // 14662 or beyond reaches it in one 0.5 s step. Later steps aim at the same point, so he can't
  // overshoot.
  if (swimmers_[k]->getPositionX() >= endPoints_[k].x - kPullIn) {
    swimmers_[k]->runAction(engine::MoveTo::create(0.5f, endPoints_[k]));
  } else {
    TapRace::moveRacer(k);
  }
}

bool SwimmingRaceView::raceOver() const {
  // update() sets this opacity when the model reports the swimmer out, earlier in the same frame;
  // the rivals may still be swimming.
  return swimmers_[model_.player()]->getOpacity() == kOut;
}

engine::Node* SwimmingRaceView::endMarker() const {
  // This must be the node raceOver() tests, so that changing its opacity stops the race from
  // ending again.
  return swimmers_[model_.player()];
}

void SwimmingRaceView::raceEnded() {
  indicator_->setVisible(false);
  indicator_->setPosition(kParkingPoint);
}
