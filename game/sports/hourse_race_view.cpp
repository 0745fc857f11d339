/*
 * Supplies the horse race's part of the shared tap-race flow: a settings table, a tiled course,
 * three skeleton riders and their animation changes. The base class calls the overrides, and
 * createBG must run before createCharacters because the riders are children of the scrolling layer
 * it makes. The riders are held twice, in riders_ for their animations and in racers_ for the base
 * class to move and measure.
 */
#include "game/sports/hourse_race_view.h"

#include <string>

#include "game/foundation/design_space.h"
#include "game/foundation/game_state.h"
#include "game/foundation/node_builders.h"
#include "game/foundation/particle_bursts.h"
#include "game/foundation/plain_sprite.h"
#include "game/foundation/skeleton_queries.h"
#include "game/shell/setting_panel_sports.h"
#include "game/sports/course_trees.h"
#include "platform/engine/actions.h"
#include "platform/engine/audio.h"
#include "platform/engine/layer.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/random.h"
#include "platform/engine/sprite.h"
#include "platform/skeleton/skeleton_animation.h"

namespace {
SettingPanelSports* secondRoundExit() {
  return SettingPanelSports2::create();
}

// An introduction above 0 makes the race wait until that card closes. The button starts growing at
// 0.5 s and takes 0.2 s, so it is full size at 0.7 s, the hint's delay. firstTick is not used
// here, because firstTickDelay() is overridden.
const TapRaceSetup kHorseRace = {
    .rules = &kHorseRules,
    .roundPosition = &VarSport2View,
    .position = 1,
    .introduction = 11,
    .music = "5.Sports competition1_music.mp3",
    .makeLevelExit = &secondRoundExit,
    .startDelay = 0,
    .buttonDelay = 0.5f,
    .hintDelay = 0.7f,
    .firstTick = 0,
    .tickSound = "horse running.mp3",
    .barsOffsetY = -30,
    .heads = {"HorseProgressChar3.png", "HorseProgressChar2.png", "HorseProgressChar1.png"},
    .headY = 742,
    .headOffsetY = -20,
    .headStepY = -10,
    .headStepZ = 0,
    .cloudBase = 750,
    .cloudSpread = 18,
    .starDelay = 0.3f,
    .cardText =
        "Now it's time for Cycling Race. Every contestant wants to reach the finish line. Let's "
        "see who can make it happen.",
    .cardVoice = "Now it's time for Cycling Race.mp3",
    .startPulseDelay = 7.42f,
    .nextEvent = "CyclingView",
};

constexpr int kTiles = 10;
constexpr int kTrees = 31;

struct Lane {
  float x, y, scale;
};
// Design coordinates from the far lane to the near one, with larger riders lower on the screen.
// All riders share z 5, so the one added later, in the nearer lane, is drawn in front.
constexpr std::array<Lane, 3> kLanes = {{{240, 356, 0.13f}, {210, 244, 0.14f}, {181, 137, 0.15f}}};
}  // namespace

engine::Scene* HourseRaceView::createScene() {
  return createSceneWith<HourseRaceView>();
}

HourseRaceView::HourseRaceView() : TapRace(kHorseRace) {}

void HourseRaceView::createBG() {
  scroll_ = engine::Layer::create();
  addChild(scroll_, 1);
  engine::Sprite* previous = nullptr;
  for (int i = 0; i < kTiles; ++i) {
    const char* file = i == 0   ? "HourseRacingViewBG_1.png"
                       : i == 8 ? "HourseRacingViewBG_3.png"
                                : "HourseRacingViewBG_2.png";
    engine::Sprite* tile = createPlainSprite(scroll_, file, {0, 0}, 0);
    tile->setAnchorPoint({0, 0});
    // Each tile starts at the right edge of the one before, so the pictures need not be equally
    // wide.
    if (previous) {
      tile->setPosition(previous->getPositionX() + previous->getBoundingBox().size.width, 0);
    }
    tile->setFlippedX(i == 2 || i == 4 || i == 6 || i == 9);
    if (engine::ParticleSystem* sky = AddParticle(
            tile, "SkyParticle.plist", {tile->getContentSize().width / 2, 1070}, false, false, 0)) {
      sky->setPositionType(engine::ParticleSystem::PositionType::Free);
    }
    previous = tile;
  }
  PlantCourseTrees(scroll_, 1, kTrees, 0);
}

void HourseRaceView::createCharacters() {
  for (int k = 0; k < 3; ++k) {
    // The numbers run backwards: k = 0 loads boy 3 and k = 2 loads boy 1, the same order as the
    // heads in the setup.
    std::string name = "Racing_Horse_Boy_" + std::to_string(3 - k);
    riders_[k] =
        createSkeletonAnimation(scroll_, name + ".json", name + ".atlas", 1.0f, kParkingPoint, 5);
    riders_[k]->setScale(-0.21f, 0.21f);
    riders_[k]->setAnimation(0, "Idle_EB", false);
    racers_[k] = riders_[k];
  }
  // The indicator is the rider's child, so it moves and shrinks with him: its scale of 4.0 under a
  // rider at 0.14 shows as 0.56.
  indicator_ = createPlainSprite(riders_[model_.player()], "CycleCharINDICATION.png",
                                 DesignPoint(-72, 2204), 1);
  indicator_->setAnchorPoint({0.5f, 0});
  indicator_->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::ScaleTo::create(0.2f, 3.7f, 3.5f), engine::ScaleTo::create(0.3f, 4.0f, 4.0f))));
  indicator_->setVisible(false);
  for (int k = 0; k < 3; ++k) {
    riders_[k]->setPosition(DesignPoint(kLanes[k].x, kLanes[k].y));
    riders_[k]->setScale(-kLanes[k].scale, kLanes[k].scale);
  }
}

void HourseRaceView::setTimeScale(float scale) {
  for (skeleton::SkeletonAnimation* rider : riders_) rider->setTimeScale(scale);
}

void HourseRaceView::startRacers() {
  // At normal speed "Random_2" lasts as long as firstTickDelay() reports, and StartRace asks for
  // that delay right after this call.
  setTimeScale(1.0f);
  for (skeleton::SkeletonAnimation* rider : riders_) rider->setAnimation(0, "Random_2", false);
  engine::Audio& audio = engine::Audio::instance();
  audio.playEffect("Hourse_Racing_Random_2.mp3");
  audio.playEffect("horse running cheer.mp3", true);
  audio.playEffect("Tap the button as fast as you can to reach the finish line first.mp3");
}

float HourseRaceView::firstTickDelay() const {
  return GetAnimationDuration(riders_[1], "Random_2");
}

void HourseRaceView::ticked(int tick) {
  // Steps come 0.5 s apart, so the slower playback lasts about 1 s.
  if (tick == 2) setTimeScale(0.8f);
  if (tick == 4) setTimeScale(1.0f);
}

void HourseRaceView::winnerFound(int k) {
  riders_[k]->clearTracks();
  riders_[k]->setAnimation(0, "runnig_To_Winning", false);
  riders_[k]->addAnimation(0, "runnig_Winning", true);
}

void HourseRaceView::CycleAnimation(float) {
  for (skeleton::SkeletonAnimation* rider : riders_) {
    const skeleton::TrackEntry* current = rider->getCurrent(0);
    // This runs every frame, and without the check the queue would grow each time. While racing,
    // "runnig" has "runnig_EB" behind it, so a new pair is added only once "runnig_EB" is playing.
    if (current && current->hasNext()) continue;
    if (state_ == kWaiting) {
      rider->addAnimation(0, engine::Random::instance().next32() % 2 == 0 ? "Idle_EB" : "Idle",
                          false);
    } else {
      rider->addAnimation(0, "runnig", false);
      rider->addAnimation(0, "runnig_EB", false);
    }
  }
}
