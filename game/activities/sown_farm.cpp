/*
 * Runs the raking, sowing and raining that the farms share, with crop() supplying pictures, voices
 * and cloud places and virtual hooks letting the derived farm react. Animation callbacks carry the
 * phases on: leaveRake leads to seedingStart, the last sown hole to rainStart, and the last ripe
 * plant to endRain and cloudsGone. Progress is kept in the sprites themselves: a visible plant is
 * sown, and an opacity just under 255 tells how far it has grown or that a cloud was used. Running
 * actions double as a busy flag for the rake, the seed box and the plants, so an added action
 * changes when they respond.
 */
#include "game/activities/sown_farm.h"

#include <algorithm>
#include <vector>

#include "game/foundation/design_space.h"
#include "game/foundation/hint_animation.h"
#include "game/foundation/particle_bursts.h"
#include "game/foundation/plain_sprite.h"
#include "game/foundation/random_draws.h"
#include "game/foundation/sound_cues.h"
#include "platform/engine/actions.h"
#include "platform/engine/animate.h"
#include "platform/engine/animation.h"
#include "platform/engine/audio.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/sprite.h"

namespace {
// The rake and the box wait this far to the right of their working places and come in by its
// negative; the clouds come in by adding it.
constexpr engine::Vec2 kOffRight{1000, 0};
constexpr engine::Vec2 kToolCompleteAt{512, 384};
// The rake's head rides this far from the rake's handle.
constexpr engine::Vec2 kHeadOffset{-96, -60};
// Holes and plants are paired by index, so both tables must keep the same order: three rows from
// top to bottom, column after column.
constexpr engine::Vec2 kHoleAt[SownFarm::kPlants] = {
    {237, 438}, {139, 347}, {142, 259}, {426, 438}, {384, 347}, {381, 258},
    {613, 438}, {631, 347}, {623, 259}, {802, 438}, {875, 346}, {864, 260}};
// These points are the plants' feet, since createPlayArea anchors the plants at the bottom middle.
constexpr engine::Vec2 kPlantAt[SownFarm::kPlants] = {
    {233, 434}, {133, 343}, {139, 254}, {422, 435}, {381, 341}, {380, 255},
    {610, 435}, {627, 343}, {620, 253}, {799, 434}, {874, 343}, {862, 257}};
// A cloud rains on the plants standing within this distance of its middle.
constexpr float kRainReach = 10;
// The seed box's hint sets out this far above the box.
constexpr float kBoxHintAbove = 50;
// The sky darkens by this much for each cloud pick, down to its darkest.
constexpr int kSkyStep = 25;
constexpr int kSkyDarkest = 150;

void play(const char* file) {
  engine::Audio::instance().playEffect(file);
}
}  // namespace

void SownFarm::createPlayArea() {
  ground_ = createPlainSprite(this, "AppleGround.png", {505, 314}, 4);
  createCover();
  for (int i = 0; i < kPlants; ++i) {
    holes_[i] = createPlainSprite(this, "SeedHole.png", kHoleAt[i], 5);
    holes_[i]->setScale(0);
  }
  for (int i = 0; i < kPlants; ++i) {
    plants_[i] = createPlainSprite(this, crop().plant, kPlantAt[i], 5);
    plants_[i]->setAnchorPoint({0.5f, 0.0f});
    plants_[i]->setScale(0);
    // Visibility is the record of sowing that allSown and moveBox read, so a plant must stay
    // hidden until its seed falls.
    plants_[i]->setVisible(false);
  }
}

void SownFarm::createTools() {
  rake_ = createPlainSprite(this, "dustcleanner.png", {1879, 418}, 20);
  rake_->setAnchorPoint({0.5f, 0.65f});
  // The head starts at the rake's place after the slide plus kHeadOffset: 1879 - 1000 - 96 = 783
  // and 418 - 60 = 358.
  rakeHead_ = createPlainSprite(this, "dustcleannercut.png", {783, 358}, 20);
  rakeHead_->setAnchorPoint({0.5f, 0.65f});
  rakeHead_->setScale(0.7f);
  rakeHead_->setVisible(false);
  dust_ = AddParticle(this, "DustParticle.plist", rakeHead_->getPosition(), true, false, 19);
  box_ = createPlainSprite(this, crop().box, {1942, 492}, 20);
  seeds_ = stoppedFree(box_, crop().seeds, DesignPoint(8, 22), 1);
  for (int k = 0; k < kClouds; ++k) {
    engine::Sprite* cloud = createPlainSprite(this, "CloudRain1.png", crop().cloudFrom[k], 20);
    // The bobbing never ends by itself, so a cloud always has a running action until endRain; that
    // is why pickTool does not ask the clouds to be idle.
    cloud->runAction(engine::RepeatForever::create(engine::JumpBy::create(
        3.0f + 3.0f * RandomUnitFraction(), {0, 0}, 5.0f + 5.0f * RandomFraction(), 1)));
    clouds_[k] = cloud;
    showers_[k] = stoppedFree(cloud, "WheatCloudShower.plist", DesignPoint(61, 25), -1);
  }
  arrow_ = createPlainSprite(this, "Common_ArrowIndication.png", kParkingPoint, 20);
}

void SownFarm::cloudAdded(engine::Sprite* cloud) {
  // Tags are handed out in rising order, so the loop below can find the clouds still on screen;
  // those that have drifted off yield null and are skipped.
  cloud->setTag(++cloudTag_);
  if (rainCount_ <= 0) return;
  // Once it has rained, the sky stays dull: every ambient cloud still about is greyed.
  for (int tag = kFirstCloudTag; tag <= cloudTag_; ++tag) {
    if (engine::Node* other = getChildByTag(tag)) other->setOpacity(100);
  }
}

// The rake slides from x 1879 to 879. pickTool refuses it while the slide runs, so the place saved
// by the first pick is its proper home.
void SownFarm::startView() {
  phase_ = 1;
  rake_->runAction(engine::Sequence::create(engine::MoveBy::create(0.5f, -kOffRight),
                                            engine::CallFunc::create([this] {
                                              phase_ = 1;
                                              arrowLoop();
                                              play(crop().startVoice);
                                            })));
}

void SownFarm::arrowLoop() {
  arrow_->stopAllActions();
  // The path ends where it began, and Place puts the arrow back there at the start of each round,
  // wherever it was parked before.
  arrow_->runAction(engine::RepeatForever::create(engine::Sequence::create(
      {engine::Place::create(DesignPoint(794, 381)), engine::FadeIn::create(0.2f),
       engine::MoveTo::create(1.0f, DesignPoint(530, 445)),
       engine::MoveTo::create(1.0f, DesignPoint(256, 346)),
       engine::MoveTo::create(1.0f, DesignPoint(496, 249)),
       engine::MoveTo::create(1.0f, DesignPoint(794, 381)), engine::FadeOut::create(0.1f),
       engine::DelayTime::create(0.5f)})));
}

void SownFarm::parkArrow() {
  // The loop must stop first, or its next step would bring the arrow back from the parking point.
  arrow_->stopAllActions();
  arrow_->setPosition(kParkingPoint);
}

void SownFarm::cloudHint(int k) {
  if (!hint_) return;
  engine::Vec2 at = clouds_[k]->getPosition();
  hint_->TwoWayHintAnimation(0, at.x - 50, at.y, at.x + 50, at.y, -1, 2);
}

void SownFarm::pointerFrom(float delay, const engine::Node* node, engine::Vec2 to, float above) {
  if (!hint_) return;
  // The node may sit inside another (a cob on its plant): where it is drawn, in the hint's space.
  const engine::Node* parent = node->getParent();
  // The height is added in the space of the node's parent, before the conversion to world space;
  // `to` is given in this layer's space.
  engine::Vec2 from = node->getPosition() + engine::Vec2(0, above);
  engine::Vec2 world = parent ? parent->convertToWorldSpace(from) : from;
  pointerHint(delay, hint_->convertToNodeSpace(world),
              hint_->convertToNodeSpace(convertToWorldSpace(to)));
}

void SownFarm::pickTool() {
  // Demanding an idle rake, and an idle box below, keeps a tool from being caught on its way in or
  // home, when usualPick would save a point along the way as its home.
  if (mayPick(rake_, 1) && rake_->getNumberOfRunningActions() == 0) {
    pickRake();
    return;
  }
  if (mayPick(box_, 2) && box_->getNumberOfRunningActions() == 0) {
    pickBox();
    return;
  }
  // Where clouds overlap, the one with the lowest index is picked.
  for (int k = 0; k < kClouds; ++k) {
    if (mayPick(clouds_[k], 3)) {
      pickCloud(k);
      return;
    }
  }
  if (phase_ == 4) pickHarvest();
}

void SownFarm::moveTool() {
  switch (dragged_) {
    case kRake:
      rake_->setPosition(lastTouchPoint());
      rakeHead_->setPosition(rake_->getPosition() + kHeadOffset);
      if (dust_) dust_->setPosition(rakeHead_->getPosition());
      // Called last, so the farm tests the field against the head's new place. It may finish the
      // raking here, which makes leaveRake let go of the rake during the move.
      rakeMoved();
      break;
    case kSeedBox:
      moveBox();
      break;
    case kCloud:
      moveCloud();
      break;
    case kHarvest:
      moveHarvest();
      break;
    default:
      break;
  }
}

void SownFarm::dropTool() {
  switch (dragged_) {
    case kRake:
      dropRake();
      break;
    case kSeedBox:
      dropBox();
      break;
    case kCloud:
      if (hint_) hint_->HideHint();
      ShowUI();
      // The cloud stays where it was let go, and goes on raining there.
      for (int k = 0; k < kClouds; ++k) {
        // Opacity 255 marks a cloud that has not been picked yet, so the hint goes to the first
        // unused one, and none is shown once all have rained.
        if (clouds_[k]->getOpacity() == 255) {
          cloudHint(k);
          break;
        }
      }
      break;
    case kHarvest:
      dropHarvest();
      break;
    default:
      break;
  }
}

void SownFarm::rakePicked() {}

void SownFarm::ripened(int) {}

void SownFarm::rainEnded() {}

// Phase 1: the rake over the field.

void SownFarm::pickRake() {
  usualPick(rake_, kRake, false);
  parkArrow();
  rakeHead_->setPosition(rake_->getPosition() + kHeadOffset);
  if (dust_) dust_->setPosition(rakeHead_->getPosition());
  rakePicked();
}

void SownFarm::dropRake() {
  ShowUI();
  // The arrow starts again only when the rake is home and can be picked.
  sendHome(rake_, false, [this] { arrowLoop(); });
  stop(dust_);
  if (dust_) dust_->setPosition(kParkingPoint);
  rakeHead_->stopAllActions();
  // The head gets the same easing and time as the rake, so the two travel home together.
  rakeHead_->runAction(
      engine::EaseBackIn::create(engine::MoveTo::create(0.3f, savedPosition_ + kHeadOffset)));
}

void SownFarm::leaveRake() {
  // Letting go first means the touch that is still down finds no held tool when it lifts;
  // otherwise dropRake would send the rake home and cancel its exit.
  release();
  ShowUI();
  retire(rake_);
  rake_->stopAllActions();
  rake_->runAction(engine::Sequence::create(
      engine::EaseBackIn::create(engine::MoveTo::create(0.3f, {1500, rake_->getPositionY()})),
      engine::CallFunc::create([this] { seedingStart(); })));
  stop(dust_);
  if (dust_) dust_->setPosition(kParkingPoint);
  rakeHead_->stopAllActions();
  rakeHead_->setPosition(kParkingPoint);
}

// The holes open one after another, 0.2 s apart: the twelfth starts at 2.2 s and is open at about
// 2.5 s. Only its callback moves on to phase 2 and brings in the box, so no seed can fall on a
// hole still closed.
void SownFarm::seedingStart() {
  playParticleToolComplete(this, kToolCompleteAt);
  for (int i = 0; i < kPlants; ++i) {
    bool last = i == kPlants - 1;
    holes_[i]->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.2f * static_cast<float>(i)),
        engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, 1.0f)),
        engine::CallFunc::create([this, last] {
          if (!last) return;
          phase_ = 2;
          box_->stopAllActions();
          play(crop().seedVoice);
          box_->runAction(engine::Sequence::create(
              engine::EaseBackIn::create(engine::MoveBy::create(0.3f, -kOffRight)),
              engine::CallFunc::create([this] {
                // The hint waits for the end of the slide, because it is drawn from where the box
                // stands at that moment.
                if (!allSown()) pointerFrom(0, box_, plants_[0]->getPosition(), kBoxHintAbove);
              })));
        })));
  }
}

// Phase 2: the seed box over the holes.

bool SownFarm::allSown() const {
  for (const engine::Sprite* plant : plants_) {
    if (!plant->isVisible()) return false;
  }
  return true;
}

void SownFarm::pickBox() {
  usualPick(box_, kSeedBox, false);
  // The held picture and the quarter turn last until dropBox has brought the box home.
  box_->setTexture(crop().heldBox);
  box_->setRotation(90);
}

void SownFarm::moveBox() {
  box_->setPosition(lastTouchPoint());
  // The box turns to 0 over the ground and back to 90 off it. A turn starts only when no action
  // runs, so repeated move events do not restart it, and the seeds begin to pour only once the box
  // has finished turning.
  bool overGround = box_->getBoundingBox().intersectsRect(ground_->getBoundingBox());
  bool busy = box_->getNumberOfRunningActions() > 0;
  if (overGround && !busy && box_->getRotation() > 0) {
    box_->runAction(engine::Sequence::create(
        engine::RotateTo::create(0.2f, 0), engine::CallFunc::create([this] { restart(seeds_); })));
  } else if (!overGround && !busy && box_->getRotation() < 90) {
    stop(seeds_);
    box_->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f),
                                             engine::RotateTo::create(0.2f, 90)));
  }
  // The count is read afresh, so a turn begun just above already blocks sowing in this same move.
  if (box_->getNumberOfRunningActions() == 0) {
    engine::Rect box = box_->getBoundingBox();
    // The seeds are taken to land in a small square near the lower left corner of the box: with
    // its left edge at 300 and its bottom at 430, the square covers 320 to 325 across and 430 to
    // 435 up.
    engine::Rect spout(box.minX() + 20, box.minY(), 5, 5);
    for (int i = 0; i < kPlants; ++i) {
      if (plants_[i]->isVisible() || !holes_[i]->getBoundingBox().intersectsRect(spout)) continue;
      // This pause makes the box busy, so at most one hole is sown per 0.2 s, and the break below
      // keeps it to one per move.
      box_->runAction(engine::DelayTime::create(0.2f));
      play("seeds.mp3");
      plants_[i]->stopAllActions();
      plants_[i]->setVisible(true);
      plants_[i]->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, 1.0f)));
      break;
    }
  }
  if (!allSown()) return;
  ShowUI();
  // As with the rake, the box is let go before it leaves, so lifting the finger does not call
  // dropBox and turn it back.
  release();
  retire(box_);
  stop(seeds_);
  box_->stopAllActions();
  box_->runAction(
      engine::Sequence::create(engine::MoveTo::create(0.3f, {1500, box_->getPositionY()}),
                               engine::CallFunc::create([this] { rainStart(); })));
}

void SownFarm::dropBox() {
  ShowUI();
  if (hint_) hint_->HideHint();
  stop(seeds_);
  // sendHome stops the box's actions, including a turn whose callback would start the seeds again.
  // The picture and rotation are reset on arrival, whatever angle the box was dropped at.
  sendHome(box_, false, [this] {
    box_->setRotation(0);
    box_->setTexture(crop().box);
    if (!allSown()) pointerFrom(0, box_, plants_[0]->getPosition(), kBoxHintAbove);
  });
}

// Phase 3: the rain clouds over the plants.

void SownFarm::rainStart() {
  playParticleToolComplete(this, kToolCompleteAt);
  for (int k = 0; k < kClouds; ++k) {
    bool last = k == kClouds - 1;
    clouds_[k]->runAction(engine::Sequence::create(
        engine::EaseBackOut::create(engine::MoveBy::create(1.0f, kOffRight)),
        engine::CallFunc::create([this, last, k] {
          // Phase 3 starts when the clouds have arrived, and until then mayPick refuses them. The
          // voice and the hint come from the last cloud alone, so they play once.
          phase_ = 3;
          if (!last) return;
          play("Tap on all the clouds.mp3");
          cloudHint(k);
        })));
  }
}

// Unlike usualPick, this leaves the cloud's actions running, so it keeps bobbing while held.
void SownFarm::pickCloud(int k) {
  engine::Sprite* cloud = clouds_[k];
  PickSound();
  HideUI();
  dragged_ = kCloud;
  picked_ = k;
  if (hint_) hint_->HideHint();
  bool fresh = cloud->getOpacity() == 255;
  if (fresh || crop().rainOnEveryPick) {
    // The old loop is stopped before a new one starts, so two rain sounds never overlap and
    // loopSound_ always names the one to stop.
    engine::Audio::instance().stopEffect(loopSound_);
    loopSound_ = engine::Audio::instance().playEffect("rain.mp3", true);
  }
  if (fresh) {
    // The count must rise before restartClouds: the new ambient cloud passes through cloudAdded,
    // which greys the sky's clouds only when rain has been counted.
    ++rainCount_;
    restartClouds();
    // One step below full cannot be seen, but it marks the cloud as used, so picking it again does
    // not raise the growth stage.
    cloud->setOpacity(254);
    std::vector<std::string> frames;
    for (int i = 1; i <= 4; ++i) frames.push_back("CloudRain" + std::to_string(i) + ".png");
    cloud->runAction(engine::Animate::create(engine::Animation::createWithFiles(frames, 0.1f)));
  }
  savedPosition_ = cloud->getPosition();
  cloud->setPositionX(lastTouchPoint().x);
  restart(showers_[k]);
  engine::Sprite* sky = getSky();
  if (sky->getOpacity() > kSkyDarkest) sky->setOpacity(sky->getOpacity() - kSkyStep);
}

void SownFarm::moveCloud() {
  engine::Sprite* cloud = clouds_[picked_];
  // Only x follows the finger; the cloud keeps its own height.
  cloud->setPositionX(lastTouchPoint().x);
  float x = cloud->getPositionX();
  // Growing the last plant ends the rain and releases the cloud inside this loop, and the test of
  // dragged_ then stops it.
  for (int i = 0; i < kPlants && dragged_ == kCloud; ++i) {
    engine::Sprite* plant = plants_[i];
    float px = plant->getPositionX();
    // Height plays no part, so plants standing one above another can grow together: a cloud at x
    // 625 reaches those at 627 and 620 but not the one at 610.
    if (px <= x - kRainReach || px >= x + kRainReach) continue;
    // Below 252 a plant is ripe and takes no more rain; a running action means it is still popping
    // up or pulsing.
    if (plant->getOpacity() < 252 || plant->getNumberOfRunningActions() > 0) continue;
    ShowUI();
    grow(i);
  }
}

void SownFarm::grow(int i) {
  engine::Sprite* plant = plants_[i];
  // The stage follows the number of different clouds used, not which cloud is overhead. After the
  // second cloud a plant gets growth[1] and opacity 253, and one that was missed until the fourth
  // goes straight from 255 to 251.
  int stage = std::clamp(rainCount_, 1, 4);
  int opacity = 255 - stage;
  plant->setTexture(crop().growth[stage - 1]);
  // A plant already at this stage is not pulsed again.
  if (plant->getOpacity() > opacity) {
    plant->runAction(
        engine::Sequence::create(engine::EaseBackOut::create(engine::ScaleTo::create(0.2f, 1.1f)),
                                 engine::EaseBackIn::create(engine::ScaleTo::create(0.2f, 1.0f))));
  }
  plant->setOpacity(static_cast<uint8_t>(opacity));
  play("plant tap to grow.mp3");
  // The ripened hook runs before the check below, so the farm has handled the last plant by the
  // time rainEnded is called.
  if (stage == 4) ripened(i);
  for (const engine::Sprite* each : plants_) {
    // One plant that is not yet ripe keeps the rain going.
    if (each->getOpacity() >= 252) return;
  }
  endRain();
}

void SownFarm::endRain() {
  // With no cloud held, the loop in moveCloud ends and the lifting touch does not reach dropTool,
  // which could show a cloud hint again.
  release();
  ShowUI();
  engine::Audio::instance().stopEffect(loopSound_);
  playParticleToolComplete(this, kToolCompleteAt);
  getSky()->runAction(engine::FadeTo::create(0.5f, 255));
  rainEnded();
  for (int k = 0; k < kClouds; ++k) {
    // Clouds on their way out cannot be taken back to rain again.
    retire(clouds_[k]);
    // This ends the endless bobbing, so the exit is the one action left on the cloud.
    clouds_[k]->stopAllActions();
    // The clouds leave side by side in the same second, and the last one's callback reports to the
    // farm once for all of them.
    bool last = k == kClouds - 1;
    clouds_[k]->runAction(engine::Sequence::create(engine::MoveBy::create(1.0f, {2000, 0}),
                                                   engine::CallFunc::create([this, last] {
                                                     if (last) cloudsGone();
                                                   })));
  }
}
