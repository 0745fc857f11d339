/*
 * Fills in the wheat farm's own steps of the shared farm activity: pushing leaves off the field,
 * then harvesting the ripe plants with a dragged tractor. rakeMoved ends the first step by calling
 * leaveRake; after the rain, cloudsGone brings the tractor in and sets phase 4, and from then on
 * moveHarvest drives it and hands each plant it reaches to cut. The count cuts_ steers the
 * harvest: it tells which row is being driven, on which side the cutter works, when turn sends the
 * tractor round and when the farm is finished.
 */
#include "game/activities/wheat_view.h"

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
// Each leaf starts inside the field edges below, so none counts as gone before it is pushed; the
// closest is the one at y 202, 17 above the bottom edge.
constexpr engine::Vec2 kLeafAt[WheatView::kLeaves] = {
    {294, 446}, {400, 437}, {756, 434}, {639, 375}, {450, 321}, {683, 271}, {812, 251}, {245, 209},
    {233, 301}, {353, 290}, {422, 212}, {545, 304}, {625, 202}, {761, 318}, {693, 438}, {520, 438}};
// A leaf pushed past these edges has left the field.
constexpr float kFieldLeft = 130, kFieldRight = 920, kFieldBottom = 185, kFieldTop = 478;
// The rake's head touches a leaf within this distance of the leaf's middle.
constexpr float kLeafReach = 5;

// Off screen to the right by exactly the 1000 units that cloudsGone drives it in: 2047 - 1000 =
// 1047, which is kLaneRight.
constexpr engine::Vec2 kTractorAt{2047, 173};
// The tyres beside the body, facing left and mirrored to face right.
constexpr engine::Vec2 kFrontTyre{91, 67}, kRearTyre{-34, 50};
constexpr engine::Vec2 kFrontTyreMirrored{-95, 66}, kRearTyreMirrored{34, 50};
// The tractor's lane on screen, and where it waits off screen at either end of a row.
constexpr float kLaneRight = 1047, kLeftTurn = -1000, kRightTurn = 2000;
constexpr float kRowRise = 100;

// The values follow the field order of SownFarm::Crop. The clouds wait at negative x, left of the
// screen, and the closing true restarts the rain sound on every cloud pick.
const SownFarm::Crop kWheat = {
    3,
    "WheatPlant1.png",
    {"WheatPlant2.png", "WheatPlant3.png", "WheatPlant4.png", "WheatPlant5.png"},
    "WTWheatBox1.png",
    "WTWheatBox2.png",
    "WheatSeed.plist",
    {engine::Vec2{-759, 694}, engine::Vec2{-543, 690}, engine::Vec2{-354, 653},
     engine::Vec2{-188, 686}},
    "Remove all the leaves from the soil.mp3",
    "Add wheat seeds into the holes.mp3",
    true,
};

// Clamping the centre to the box gives the box's nearest point. For a box from 0 to 10 on both
// axes and a centre at (13, 4) that is (10, 4), 3 away, so a radius of 5 meets it. A centre inside
// the box has distance 0 and always meets.
bool meetsCircle(const engine::Rect& box, engine::Vec2 centre, float radius) {
  float x = std::clamp(centre.x, box.minX(), box.maxX());
  float y = std::clamp(centre.y, box.minY(), box.maxY());
  return engine::Vec2(x, y).distance(centre) <= radius;
}

// The second row is driven mirrored, cutting on the right.
bool secondRow(int cuts) {
  return cuts >= WheatView::kCutsPerRow && cuts < 2 * WheatView::kCutsPerRow;
}
}  // namespace

WheatView* WheatView::create() {
  return engine::createAutoreleased<WheatView>();
}

engine::Scene* WheatView::createScene() {
  return createSceneWith<WheatView>();
}

const SownFarm::Crop& WheatView::crop() const {
  return kWheat;
}

void WheatView::createCover() {
  for (int k = 0; k < kLeaves; ++k) {
    leaves_[k] = createPlainSprite(this, k < kLeaves / 2 ? "WheatDust1.png" : "WheatDust2.png",
                                   kLeafAt[k], 5);
    // Gives each leaf its own tilt around upright: a fraction of 0.5 means none, 0.75 means 15
    // degrees.
    leaves_[k]->setRotation(-30 + 60 * RandomFraction());
  }
}

void WheatView::createTools() {
  SownFarm::createTools();
  body_ = createPlainSprite(this, "TractorBody.png", kTractorAt, 20);
  // Anchored at the bottom middle, the body mirrors in place and its rumble leaves the lower edge
  // where it is.
  body_->setAnchorPoint({0.5f, 0.0f});
  createPlainSprite(body_, "Tractortieruppart.png", {164, 86}, 4);
  // The tyres are added to the farm, not to the body, so they can roll without the body turning.
  // The price is that whatever moves the body must move them too. The cutter and the other parts
  // are the body's children and follow it, mirroring included.
  frontTyre_ = createPlainSprite(this, "TractorTyre1.png", kTractorAt + kFrontTyre, 21);
  rearTyre_ = createPlainSprite(this, "TractorTyre2.png", kTractorAt + kRearTyre, 21);
  cutter_ = createPlainSprite(body_, "TractorCutter1.png", {32, 96}, 3);
  std::vector<std::string> frames;
  for (int i = 1; i <= 3; ++i) frames.push_back("TractorCutter" + std::to_string(i) + ".png");
  cutter_->runAction(engine::RepeatForever::create(
      engine::Animate::create(engine::Animation::createWithFiles(frames, 0.1f))));
  engine::Size cutter = cutter_->getContentSize();
  harvest_ = AddParticle(cutter_, "HarvestParticle.plist", {cutter.width / 2, cutter.height / 2},
                         true, false, 20);
  createPlainSprite(body_, "Tractorcrangeuppart.png", {63, 44}, 4);
}

// Phase 1: the rake pushes the leaves off the field.

void WheatView::rakeMoved() {
  engine::Vec2 touch = lastTouchPoint();
  engine::Vec2 previous = previousTouchPoint();
  float stroke = touch.distance(previous);
  engine::Rect head = rakeHead_->getBoundingBox();
  for (int n = 0; n < kLeaves; ++n) {
    // The two kinds of leaf take turns: 0, 8, 1, 9, ...
    engine::Sprite* leaf = leaves_[n / 2 + (n % 2) * (kLeaves / 2)];
    // A leaf already fading out is left alone, so it is neither pushed again nor given a second
    // fade.
    if (leaf->getNumberOfRunningActions() > 0) continue;
    if (!meetsCircle(head, leaf->getPosition(), kLeafReach)) continue;
    // Sound and dust start only while the background runs no action, so they do not restart for
    // every leaf touched.
    if (getBackground()->getNumberOfRunningActions() == 0) {
      playLimited("rake clean.mp3", 0.94f);
      restart(dust_);
    }
    // The leaf goes the way the stroke went, by the stroke's whole length on each axis.
    engine::Vec2 at = leaf->getPosition();
    // A stroke from (300, 300) to (303, 296) is 5 long, so a leaf at (400, 300) goes to (405,
    // 295).
    at.x += previous.x > touch.x ? -stroke : stroke;
    at.y += previous.y > touch.y ? -stroke : stroke;
    leaf->setPosition(at);
    if (at.y > kFieldTop || at.y < kFieldBottom || at.x < kFieldLeft || at.x > kFieldRight) {
      leaf->runAction(engine::Sequence::create(engine::FadeOut::create(0.2f),
                                               engine::Place::create(kParkingPoint)));
    }
  }
  // A leaf counts as gone once its fade has lowered its opacity. The fade begun above has not
  // advanced yet, so the last leaf is noticed on a later rake move.
  for (const engine::Sprite* leaf : leaves_) {
    if (leaf->getOpacity() >= 255) return;
  }
  leaveRake();
}

// Phase 3's end: the tractor comes.

void WheatView::rainEnded() {
  engine::Audio::instance().playEffect("Now harvest the wheat using the wheat reaper tractor.mp3");
  // The handle is kept because the loop runs through the whole harvest, until cut stops it at the
  // last plant.
  loopSound_ = engine::Audio::instance().playEffect("harvester.mp3", true);
}

void WheatView::cloudsGone() {
  engine::Vec2 in{-1000, 0};
  body_->runAction(engine::MoveBy::create(0.5f, in));
  frontTyre_->runAction(engine::MoveBy::create(0.5f, in));
  // Body and tyres travel the same way in the same time, which keeps their offsets. The hint hangs
  // on this last move so that it appears once the tractor has arrived.
  rearTyre_->runAction(
      engine::Sequence::create(engine::MoveBy::create(0.5f, in), engine::CallFunc::create([this] {
                                 if (hint_)
                                   hint_->OneWayHintAnimation(0.1f, 971, 309, 71, 309, -1, 2);
                               })));
  phase_ = 4;
}

// Phase 4: the tractor along the rows.

void WheatView::pickHarvest() {
  if (!isTouched(body_)) return;
  PickSound();
  HideUI();
  if (hint_) hint_->HideHint();
  dragged_ = kHarvest;
  savedPosition_ = body_->getPosition();
}

// The strip that cuts, 50 wide and 100 high, near the tractor's front. With the body spanning x
// 400 to 700 it covers 430 to 480 when driving left, and 670 to 720 in the mirrored second row.
engine::Rect WheatView::cutterRect() const {
  engine::Rect body = body_->getBoundingBox();
  float x = secondRow(cuts_) ? body.maxX() - 30 : body.minX() + 30;
  return {x, body.minY() + 20, 50, 100};
}

void WheatView::placeTyres() {
  // turn mirrors the body through a negative x scale, so the sign tells which way it faces.
  bool facingLeft = body_->getScaleX() > 0;
  engine::Vec2 at = body_->getPosition();
  frontTyre_->setPosition(at + (facingLeft ? kFrontTyre : kFrontTyreMirrored));
  rearTyre_->setPosition(at + (facingLeft ? kRearTyre : kRearTyreMirrored));
}

void WheatView::moveHarvest() {
  // The tractor keeps to its row: only the finger's sideways movement drives it.
  float drive = touchDelta().x;
  body_->setPositionX(body_->getPositionX() + drive);
  placeTyres();
  // One unit of travel turns the tyres by one degree, and driving back turns them back.
  frontTyre_->setRotation(frontTyre_->getRotation() + drive);
  rearTyre_->setRotation(rearTyre_->getRotation() + drive);
  engine::Rect reach = cutterRect();
  for (int i = 0; i < kPlants; ++i) {
    engine::Sprite* plant = getPlant(i);
    // Opacity serves as the plant's state: 251 is ready to be cut, and cut lowers it to 250 so
    // that the same plant is not counted twice.
    if (plant->getOpacity() == 251 && plant->getBoundingBox().intersectsRect(reach)) {
      cut(i);
      // One plant a move. Stopping here also matters because cut may have called turn, after which
      // the reach worked out above is out of date.
      return;
    }
  }
}

void WheatView::cut(int i) {
  if (harvest_ && harvest_->getNumberOfRunningActions() == 0) {
    // This delay does nothing but run: while it lasts, the test above keeps the burst from
    // restarting, so plants cut within 2 s share one.
    harvest_->runAction(engine::DelayTime::create(2.0f));
    harvest_->stopSystem();
    harvest_->resetSystem();
  }
  engine::Sprite* plant = getPlant(i);
  plant->stopAllActions();
  plant->setOpacity(250);
  // The plant falls the way the tractor drives. cuts_ is raised only afterwards, so the last plant
  // of a row still falls with its own row.
  plant->runAction(
      engine::Spawn::create(engine::RotateTo::create(0.2f, secondRow(cuts_) ? 90.0f : -90.0f),
                            engine::ScaleTo::create(0.5f, 0.0f)));
  ++cuts_;
  if (cuts_ == kCuts) {
    engine::Audio::instance().stopEffect(loopSound_);
    playParticleToolComplete(this, {512, 384});
    finishFarm(true);
  }
  if (cuts_ % kCutsPerRow == 0) turn();
}

void WheatView::turn() {
  ShowUI();
  release();
  // Ends the rumble left from the last turn, which would otherwise keep setting the scale while
  // the body is being mirrored.
  body_->stopAllActions();
  frontTyre_->stopAllActions();
  rearTyre_->stopAllActions();
  bool toLeft = cuts_ != 2 * kCutsPerRow;
  float y = body_->getPositionY();
  float away = toLeft ? kLeftTurn : kRightTurn;
  // After a row the tractor comes back into the next one; after the last it stays away, tyres
  // and all.
  float back = cuts_ == kCutsPerRow ? -100 : cuts_ == kCuts ? -500 : kLaneRight;
  float facing = toLeft ? -1.0f : 1.0f;
  // Multiplying by facing keeps the sign of the x scale, which swings between -1 and -1.01 when
  // mirrored; placeTyres depends on that sign.
  auto rumble = [this, facing] {
    body_->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.01f * facing, 1.03f),
                                 engine::ScaleTo::create(0.2f, facing, 1.0f))));
  };
  // The climb and the mirroring happen off screen, between the two drives. After the first row,
  // from y 173, the body leaves to x -1000, jumps to y 273, flips to face right and returns to x
  // -100.
  body_->runAction(engine::Sequence::create(
      {engine::MoveTo::create(1.0f, {away, y}), engine::Place::create({away, y + kRowRise}),
       engine::CallFunc::create([this, facing] { body_->setScale(facing, 1.0f); }),
       engine::MoveTo::create(1.0f, {back, y + kRowRise}), engine::CallFunc::create(rumble)}));
  float spin = toLeft ? -360.0f : 360.0f;
  for (engine::Sprite* tyre : {frontTyre_, rearTyre_}) {
    float t = tyre->getPositionY();
    float lift = tyre == frontTyre_ ? kRowRise : kRowRise + 50;
    // Both tyres end at the body's own x and one row higher; placeTyres restores their sideways
    // offsets on the next moveHarvest. They spin one full turn on the way out and one back on the
    // way in.
    tyre->runAction(engine::Spawn::create(
        engine::Sequence::create(engine::MoveTo::create(1.0f, {away, t}),
                                 engine::Place::create({away, t + lift}),
                                 engine::MoveTo::create(1.0f, {back, t + kRowRise})),
        engine::Sequence::create(engine::RotateBy::create(1.0f, spin),
                                 engine::RotateBy::create(1.0f, -spin))));
  }
}

void WheatView::dropHarvest() {
  // Undoes the HideUI of pickHarvest. Body and tyres are not moved, so the tractor waits where the
  // finger left it.
  ShowUI();
  // The tractor stays in gear: the next touch anywhere drives it on.
  stayHeld();
}
