/*
 * Plays the farm as a chain of callbacks: a touch moves a tool, contact with its target starts an
 * animation, and the end of that animation opens the next step by setting phase_. pickTool notes
 * the held tool in dragged_ and the pile or apple in picked_; moveTool and dropTool switch on
 * these. Opacity doubles as a state flag, since 254 looks the same as 255: 255 means still to be
 * used, 254 means used or, for the spade, loaded. Fades to other values must therefore end on the
 * right one of the two. Steps call release() before they animate the tool themselves.
 */
#include "game/activities/apple_view.h"

#include "game/foundation/design_space.h"
#include "game/foundation/hint_animation.h"
#include "game/foundation/node_value_actions.h"
#include "game/foundation/particle_bursts.h"
#include "game/foundation/plain_sprite.h"
#include "game/foundation/random_draws.h"
#include "game/foundation/sound_cues.h"
#include "platform/engine/actions.h"
#include "platform/engine/audio.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/sprite.h"

namespace {
// Added to a tool's resting place when it is created and taken off again by a MoveBy when its turn
// comes, so both sides must use this same value. The box waits at x 1942 and stops at 942.
constexpr engine::Vec2 kOffRight{1000, 0};
constexpr engine::Vec2 kToolCompleteAt{512, 350};
constexpr engine::Vec2 kPileAt{286, 355};
constexpr engine::Vec2 kAppleAt[AppleView::kApples] = {
    {470, 725}, {558, 686}, {429, 660}, {596, 639}, {512, 632},
    {395, 578}, {500, 536}, {599, 563}, {432, 491}, {579, 489}};
constexpr engine::Vec2 kDropAt[AppleView::kDrops] = {{480, 382}, {430, 369}, {403, 326},
                                                     {447, 299}, {523, 299}, {585, 296},
                                                     {628, 333}, {606, 371}, {547, 381}};
// The held pipe follows the finger upwards only this far.
constexpr float kPipeTop = 470;

void play(const char* file) {
  engine::Audio::instance().playEffect(file);
}

// A fixed-size probe from `box`'s corner, in the box's space.
engine::Rect probe(float x, float y, float width, float height) {
  return {x, y, width, height};
}

// Hints use this to point at the body of a sprite whose position is not its middle, such as the
// tree stages, which are anchored at their foot.
engine::Vec2 above(const engine::Node* node, float dy) {
  return node->getPosition() + engine::Vec2(0, dy);
}

}  // namespace

AppleView* AppleView::create() {
  return engine::createAutoreleased<AppleView>();
}

engine::Scene* AppleView::createScene() {
  return createSceneWith<AppleView>();
}

void AppleView::createPlayArea() {
  ground_ = createPlainSprite(this, "AppleGround.png", {505, 314}, 10);
  bed_ = createPlainSprite(this, "AppleMudTakeOutProcess1.png", {514, 340}, 11);
  for (int k = 0; k < kDigs; ++k) {
    // The three piles share one position and z order, so together they look like one growing heap.
    // pickTool and nextPile search from the highest index down to take them off in the reverse
    // order.
    piles_[k] = createPlainSprite(this, "AppleSand" + std::to_string(k + 1) + ".png", kPileAt, 11);
    piles_[k]->setVisible(false);
  }
  for (int k = 0; k < 3; ++k) {
    fills_[k] = createPlainSprite(this, "AppleMudFillPRocess" + std::to_string(k + 2) + ".png",
                                  DesignPoint(512, 346), 11);
    fills_[k]->setVisible(false);
  }
  for (int i = 0; i < kApples; ++i) {
    apples_[i] = createPlainSprite(this, "AppleFruit1.png", kAppleAt[i], 16);
    // Anchored at the top and given no height, an apple hangs from its stalk and grows downwards
    // when water() later scales it to full size.
    apples_[i]->setAnchorPoint({0.5f, 1.0f});
    apples_[i]->setScale(0.5f, 0.0f);
  }
  for (int i = 0; i < kDrops; ++i) {
    drops_[i] = createPlainSprite(this, "FertilizerDrop.png", kDropAt[i], 12);
    // Anchored at the foot, so the listed point is where the drop touches the ground. Visibility
    // is the record of which drops have been strewn.
    drops_[i]->setAnchorPoint({0.5f, 0.0f});
    drops_[i]->setVisible(false);
  }
}

void AppleView::createTools() {
  spade_ = createPlainSprite(this, "AppleSpades.png", DesignPoint(825, 540) + kOffRight, 15);
  spade_->setAnchorPoint({0.65f, 0.65f});
  // A child of the spade, so the soil moves and scales with it and needs no handling of its own
  // while dragged.
  spadeSoil_ = createPlainSprite(spade_, "AppleMudFillPRocess1.png", DesignPoint(27, 24), 15);
  spadeSoil_->setVisible(false);
  for (int k = 0; k < 4; ++k) {
    stages_[k] = createPlainSprite(this, "AppleTreeUse" + std::to_string(k + 1) + ".png",
                                   DesignPoint(825, 420) + kOffRight, 15);
    stages_[k]->setAnchorPoint({0.5f, 0.0f});
    // The four stages lie on top of one another and only the sapling starts opaque. Growth is a
    // matter of fading in the later ones, never of swapping textures.
    stages_[k]->setOpacity(k == 0 ? 255 : 0);
  }
  // The pipe is the one tool that waits below the screen instead of to the right, at y 193 - 1000
  // = -807; fillStep lifts it.
  pipe_ = createPlainSprite(this, "Applewaterpipe.png",
                            DesignPoint(673, 193) + engine::Vec2(0, -1000), 25);
  pipe_->setAnchorPoint({0.18f, 0.82f});
  shower_ = stoppedFree(pipe_, "AppleShower.plist", DesignPoint(21, 572), -1);
  // stoppedFree may yield no particle system, so the pointer is tested before use.
  if (shower_) shower_->setTag(1010);
  box_ = createPlainSprite(this, "FertilizerBox1.png", {1942, 492}, 20);
  fertiliser_ = stoppedFree(box_, "AppleFertilizer.plist", DesignPoint(8, 22), 1);
  basketBack_ = createPlainSprite(this, "AppleBasketback.png", {1902, 211}, 10);
  basketFront_ = createPlainSprite(this, "AppleBasketfront.png", {1902, 211}, 15);
}

void AppleView::startView() {
  // phase_ becomes 1 in the callback, after the slide, so the digging does not open while the
  // spade is still on its way in.
  spade_->runAction(engine::Sequence::create(
      engine::EaseBackOut::create(engine::MoveBy::create(0.5f, -kOffRight)),
      engine::CallFunc::create([this] {
        pointerHint(1.0f, spade_->getPosition(), bed_->getPosition());
        phase_ = 1;
        play("Dig in the soil using the digger.mp3");
      })));
}

// Tries the tools in phase order and takes the first that may be held, returning at once so that
// one touch never picks two. Each successful branch must leave dragged_ naming the tool, and
// picked_ too for piles and apples, because moveTool and dropTool rely on them.
void AppleView::pickTool() {
  // A spade still swinging or travelling must be left alone: its sequence ends with the fade that
  // marks it loaded or empty, and cutting that off would leave the wrong state.
  if (mayPick(spade_, 1) && spade_->getNumberOfRunningActions() == 0) {
    usualPick(spade_, kSpade, false);
    // An empty spade (255) is pointed at the bed, a loaded one (254) at the heap.
    tapArrow(spade_->getOpacity() == 255 ? above(bed_, 20) : above(piles_[0], 20));
    return;
  }
  if (mayPick(stages_[0], 2) && atRest(stages_[0])) {
    usualPick(stages_[0], kSapling, false);
    tapArrow(above(bed_, 20));
    return;
  }
  for (int k = kDigs - 1; k >= 0; --k) {
    if (mayPick(piles_[k], 3) && atRest(piles_[k])) {
      picked_ = k;
      usualPick(piles_[k], kPile, true);
      tapArrow(DesignPoint(521, 352));
      return;
    }
  }
  if (mayPick(pipe_, 4)) {
    PickSound();
    HideUI();
    // The sound loops, so its handle is kept: dropTool stops it when the pipe is let go, and
    // water() when the tree is grown.
    loopSound_ = engine::Audio::instance().playEffect("water pipe.mp3", true);
    if (hint_) hint_->HideHint();
    dragged_ = kPipe;
    pipe_->stopAllActions();
    savedPosition_ = pipe_->getPosition();
    pipe_->setPosition(lastTouchPoint());
    restart(shower_);
    return;
  }
  if (mayPick(box_, 5)) {
    usualPick(box_, kBox, false);
    // The open box is held on its side; dropTool undoes both changes once the box is sent home.
    box_->setTexture("FertilizerBox2.png");
    box_->setRotation(90);
    return;
  }
  for (int i = 0; i < kApples; ++i) {
    engine::Sprite* apple = apples_[i];
    // An apple is marked 254 as soon as it is picked, so it gets a single try: it ends in the
    // basket or falls, and cannot be taken again.
    if (!mayPick(apple, 6) || apple->getOpacity() != 255) continue;
    PickSound();
    HideUI();
    if (hint_) hint_->HideHint();
    tapArrow(DesignPoint(901, 296));
    picked_ = i;
    dragged_ = kApple;
    apple->stopAllActions();
    savedPosition_ = apple->getPosition();
    savedZ_ = apple->getLocalZOrder();
    apple->setPosition(lastTouchPoint());
    // Higher than any z order given out when the sprites were created (the pipe has 25), so the
    // held apple passes in front of everything here. basketApple and missApple set it back down.
    apple->setLocalZOrder(50);
    apple->setOpacity(254);
    return;
  }
}

// Moves the held tool to the finger and tests it against its target. The test uses a small probe
// at the working end of the tool rather than its whole box, so a handle brushing the target does
// nothing.
void AppleView::moveTool() {
  engine::Vec2 touch = lastTouchPoint();
  switch (dragged_) {
    case kSpade: {
      spade_->setPosition(touch);
      engine::Rect box = spade_->getBoundingBox();
      engine::Rect tip = probe(box.minX(), box.minY(), 100, 100);
      // The same contact test serves both halves of a dig: opacity selects the target, so an empty
      // spade cannot dump and a loaded one cannot dig twice.
      if (spade_->getOpacity() == 255 && tip.intersectsRect(bed_->getBoundingBox())) {
        dig();
      } else if (spade_->getOpacity() == 254 && tip.intersectsRect(piles_[0]->getBoundingBox())) {
        dump();
      }
      break;
    }
    case kSapling: {
      stages_[0]->setPosition(touch);
      engine::Rect box = stages_[0]->getBoundingBox();
      if (probe(box.midX() - 50, box.minY(), 100, 100).intersectsRect(bed_->getBoundingBox())) {
        plant();
      }
      break;
    }
    case kPile:
      if (phase_ != 3) break;
      piles_[picked_]->setPosition(touch);
      // A pile counts as delivered when its box covers this one point in the hole, a stricter test
      // than overlapping the bed.
      if (piles_[picked_]->getBoundingBox().containsPoint(DesignPoint(516, 338))) fill(picked_);
      break;
    case kPipe:
      water();
      break;
    case kBox:
      moveBox();
      break;
    case kApple:
      if (phase_ != 6) break;
      // With the anchor at its top, the apple is raised by 70 so that it sits around the finger
      // instead of hanging below it.
      apples_[picked_]->setPosition(touch + engine::Vec2(0, 70));
      if (apples_[picked_]->getBoundingBox().intersectsRect(basketFront_->getBoundingBox())) {
        basketApple();
      }
      break;
    default:
      break;
  }
}

// Handles a tool let go before it reached its target. Most go home and then hint at the same step
// again; an apple falls instead. The lambdas read the state when they run, so the hint fits what
// is true by then.
void AppleView::dropTool() {
  switch (dragged_) {
    case kSpade:
      ShowUI();
      if (hint_) hint_->HideHint();
      sendHome(spade_, false, [this] {
        // A loaded spade gets no hint: the player knows where its soil goes.
        if (spade_->getOpacity() == 255) pointerHint(0, spade_->getPosition(), bed_->getPosition());
      });
      break;
    case kSapling:
      ShowUI();
      if (hint_) hint_->HideHint();
      sendHome(stages_[0], false, [this] {
        if (stages_[0]->getOpacity() == 255) {
          pointerHint(0, above(stages_[0], 50), bed_->getPosition());
        }
      });
      break;
    case kPile:
      if (phase_ != 3) break;
      ShowUI();
      if (hint_) hint_->HideHint();
      sendHome(piles_[picked_], true, [this] {
        // nextPile gives null when no pile is left to move, and then there is nothing to hint at.
        if (engine::Sprite* pile = nextPile()) {
          pointerHint(0, pile->getPosition(), DesignPoint(516, 338));
        }
      });
      break;
    case kPipe:
      ShowUI();
      engine::Audio::instance().stopEffect(loopSound_);
      if (hint_) hint_->HideHint();
      stop(shower_);
      sendHome(pipe_, false, [this] { pointerHint(0, above(pipe_, 50), above(stages_[0], 100)); });
      break;
    case kBox:
      ShowUI();
      if (hint_) hint_->HideHint();
      stop(fertiliser_);
      sendHome(box_, false, [this] {
        box_->setRotation(0);
        box_->setTexture("FertilizerBox1.png");
        pointerHint(0, above(box_, 50), stages_[0]->getPosition());
      });
      break;
    case kApple:
      if (phase_ == 6) missApple();
      break;
    default:
      break;
  }
}

// Phase 1: three digs, each thrown onto a pile.

void AppleView::dig() {
  // Released first, so the finger no longer steers the spade while the sequence does. The fade to
  // 254 comes last and turns the spade into a loaded one, which moveTool then tests against the
  // heap.
  if (hint_) hint_->HideHint();
  release();
  spade_->stopAllActions();
  spade_->runAction(
      engine::Sequence::create(engine::MoveTo::create(0.3f, DesignPoint(652, 502)),
                               engine::Spawn::create(engine::ScaleTo::create(0.2f, 0.95f, 0.9f),
                                                     engine::MoveBy::create(0.2f, {-20, -10})),
                               engine::CallFunc::create([this] { digStep(); }),
                               engine::Spawn::create(engine::ScaleTo::create(0.2f, 1.0f, 1.0f),
                                                     engine::MoveBy::create(0.2f, {20, 10})),
                               engine::MoveBy::create(0.3f, {20, 30}),
                               engine::FadeTo::create(0.1f, 254), engine::CallFunc::create([this] {
                                 pointerHint(2, spade_->getPosition(), piles_[0]->getPosition());
                               })));
}

void AppleView::digStep() {
  play("shovel dig.mp3");
  // Counted at the deepest point of the swing, before dump() reads it. The first dig makes digs_ 1
  // and shows picture 2 of the bed, the third shows picture 4.
  ++digs_;
  ShowUI();
  spadeSoil_->setVisible(true);
  bed_->setTexture("AppleMudTakeOutProcess" + std::to_string(digs_ + 1) + ".png");
}

void AppleView::dump() {
  if (hint_) hint_->HideHint();
  release();
  spade_->stopAllActions();
  bool last = digs_ >= kDigs;
  // The last spadeful sends the spade away for good.
  if (last) retire(spade_);
  // After digs 1 and 2 the spade returns to x 825; after the third, home lies 1000 further right
  // and the same sequence carries it off screen.
  engine::Vec2 home = DesignPoint(825, 540) + (last ? kOffRight : engine::Vec2{});
  spade_->runAction(engine::Sequence::create(
      {engine::MoveTo::create(0.3f, DesignPoint(446, 565)),
       engine::Spawn::create(engine::ScaleTo::create(0.2f, 1.05f, 1.1f),
                             engine::MoveBy::create(0.2f, {-20, -10})),
       engine::CallFunc::create([this] { dumpStep(); }),
       engine::Spawn::create(engine::ScaleTo::create(0.2f, 1.0f, 1.0f),
                             engine::MoveBy::create(0.2f, {20, 10})),
       engine::MoveBy::create(0.3f, {20, 30}),
       engine::EaseBackIn::create(engine::MoveTo::create(0.3f, home)),
       engine::FadeTo::create(0.1f, 255), engine::CallFunc::create([this] { afterDump(); })}));
}

void AppleView::dumpStep() {
  ShowUI();
  play("pour.mp3");
  // The spadeful just dug decides the pile: digs_ 2 gives index 1. The clamp keeps the index
  // within 0 to 2 whatever the count.
  engine::Sprite* pile = piles_[std::clamp(digs_, 1, kDigs) - 1];
  pile->setVisible(true);
  spadeSoil_->setVisible(false);
  playParticle(this, "AppleMudThrow.plist", pile->getPosition());
}

// With digs left the spade is hinted back to the bed. Otherwise the sapling slides in, and phase 1
// lasts until it has arrived and plantingStart sets phase 2.
void AppleView::afterDump() {
  if (digs_ < kDigs) {
    pointerHint(2, spade_->getPosition(), bed_->getPosition());
    return;
  }
  stages_[0]->runAction(engine::Sequence::create(
      engine::EaseBackOut::create(engine::MoveBy::create(0.5f, -kOffRight)),
      engine::CallFunc::create([this] { plantingStart(); })));
}

// Phase 2: the sapling into the hole.

void AppleView::plantingStart() {
  play("Plant the apple tree.mp3");
  playParticleToolComplete(this, kToolCompleteAt);
  ShowUI();
  pointerHint(0, above(stages_[0], 50), bed_->getPosition());
  phase_ = 2;
}

void AppleView::plant() {
  release();
  if (hint_) hint_->HideHint();
  // Retired before it jumps, since the sapling stays in the ground from here on. The extra second
  // lets the planting be seen before fillStart speaks.
  retire(stages_[0]);
  stages_[0]->stopAllActions();
  ShowUI();
  play("plant put in hole.mp3");
  stages_[0]->runAction(engine::Sequence::create(
      engine::JumpTo::create(0.3f, DesignPoint(497, 338), 100, 1), engine::DelayTime::create(1.0f),
      engine::CallFunc::create([this] { fillStart(); })));
}

// Phase 3: the piles back into the hole.

void AppleView::fillStart() {
  // Only the sapling slid in; the other three stages still stand off screen. All are put on the
  // same spot now, so that water() needs only to fade them in.
  for (engine::Sprite* stage : stages_) stage->setPosition(DesignPoint(497, 338));
  phase_ = 3;
  engine::Sprite* pile = nextPile();
  if (!pile) return;
  play("Now fill in the soil around the plant.mp3");
  playParticleToolComplete(this, kToolCompleteAt);
  pointerHint(0, pile->getPosition(), DesignPoint(516, 338));
}

// Finds the topmost pile not yet used. fillStep marks a used pile with 254, so the order is index
// 2, 1, 0 and then null.
engine::Sprite* AppleView::nextPile() const {
  for (int k = kDigs - 1; k >= 0; --k) {
    if (piles_[k]->getOpacity() == 255) return piles_[k];
  }
  return nullptr;
}

void AppleView::fill(int k) {
  engine::Sprite* pile = piles_[k];
  if (hint_) hint_->HideHint();
  release();
  ShowUI();
  // A second pile waits until this one has filled its part of the hole.
  DisableTouch();
  play("shovel put in hole.mp3");
  pile->stopAllActions();
  // Copied now and captured by value, because savedZ_ is shared by whatever is picked next.
  int z = savedZ_;
  pile->runAction(engine::Sequence::create(
      engine::JumpTo::create(0.2f, DesignPoint(516, 338), 50, 1), engine::Hide::create(),
      engine::CallFunc::create([this, k, z] { fillStep(k, z); })));
}

void AppleView::fillStep(int k, int z) {
  piles_[k]->setLocalZOrder(z);
  piles_[k]->setOpacity(254);
  // The first overlay still at 255 is the next to show, whichever pile was brought. Three piles
  // give stages 0, 1 and 2, and the last one moves the farm on to watering.
  int stage = 0;
  while (stage < 3 && fills_[stage]->getOpacity() != 255) ++stage;
  if (stage < 3) {
    fills_[stage]->setVisible(true);
    fills_[stage]->setOpacity(254);
  }
  if (stage >= 2) {
    phase_ = 4;
    pipe_->stopAllActions();
    play("Water the plant.mp3");
    // Touch stays disabled from fill() until the pipe has risen into place; this callback must
    // enable it again, as the early return skips the call below.
    pipe_->runAction(engine::Sequence::create(
        engine::EaseBackIn::create(engine::MoveTo::create(0.3f, DesignPoint(673, 193))),
        engine::CallFunc::create([this] {
          playParticleToolComplete(this, kToolCompleteAt);
          pointerHint(0, above(pipe_, 50), above(stages_[0], 100));
          EnableTouch();
        })));
    return;
  }
  ShowUI();
  if (engine::Sprite* pile = nextPile()) pointerHint(0, pile->getPosition(), DesignPoint(516, 338));
  EnableTouch();
}

// Phase 4: the shower grows the tree.

void AppleView::water() {
  engine::Vec2 touch = lastTouchPoint();
  // Sideways the pipe follows freely. With the finger at y 500 the height keeps its last value,
  // since 500 is not below kPipeTop.
  pipe_->setPositionX(touch.x);
  if (touch.y < kPipeTop) pipe_->setPositionY(touch.y);
  engine::Rect pipe = pipe_->getBoundingBox();
  engine::Rect sapling = stages_[0]->getBoundingBox();
  engine::Rect nozzle = probe(pipe.minX(), pipe.maxY() - 50, 100, 100);
  if (!nozzle.intersectsRect(probe(sapling.midX() - 50, sapling.minY(), 100, 200))) return;
  // One hit per call in which the nozzle is over the plant, so a still finger adds none. The count
  // is a member and survives letting go: watering resumes where it stopped.
  ++waterHits_;
  // The count rises by one at a time, so equality meets each threshold exactly once: 20 starts the
  // second stage, 70 the third and 130 the full tree. A test with >= would restart the fade at
  // every hit.
  if (waterHits_ == kWaterStages[0]) {
    stages_[1]->runAction(engine::FadeTo::create(0.2f, 255));
  } else if (waterHits_ == kWaterStages[1]) {
    stages_[2]->runAction(engine::FadeTo::create(0.2f, 255));
  } else if (waterHits_ == kWaterStages[2]) {
    for (engine::Sprite* stage : stages_) stage->runAction(engine::FadeTo::create(0.2f, 255));
    release();
    retire(pipe_);
    stop(shower_);
    pipe_->stopAllActions();
    pipe_->runAction(
        engine::EaseBackIn::create(engine::MoveTo::create(0.5f, {pipe_->getPositionX(), -1000})));
    engine::Audio::instance().stopEffect(loopSound_);
    for (engine::Sprite* apple : apples_) {
      // For a draw from 0 to 1 an apple starts growing after 5 to 7 seconds and is full-sized by
      // 7.3, before the 8 seconds after which the bed calls fertiliseStart.
      apple->runAction(engine::Sequence::create(
          engine::DelayTime::create(5.0f + 2.0f * RandomUnitFraction()),
          engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, 1.0f, 1.0f))));
    }
    ShowUI();
    bed_->runAction(engine::Sequence::create(
        engine::DelayTime::create(8.0f), engine::CallFunc::create([this] { fertiliseStart(); })));
  }
}

// Phase 5: nine drops of fertiliser, then the apples ripen.

void AppleView::fertiliseStart() {
  // One picture of the filled bed replaces the three overlays, so ripeningStart has just this one
  // sprite to fade out.
  bed_->setTexture("AppleMudFillPRocess5.png");
  for (engine::Sprite* fill : fills_) fill->setVisible(false);
  phase_ = 5;
  box_->stopAllActions();
  play("Add some apple fertilizer around the tree.mp3");
  box_->runAction(
      engine::Sequence::create(engine::EaseBackIn::create(engine::MoveBy::create(0.3f, -kOffRight)),
                               engine::CallFunc::create([this] {
                                 playParticleToolComplete(this, kToolCompleteAt);
                                 pointerHint(0, above(box_, 50), stages_[0]->getPosition());
                               })));
}

void AppleView::moveBox() {
  box_->setPosition(lastTouchPoint());
  bool overBed = box_->getBoundingBox().intersectsRect(bed_->getBoundingBox());
  bool busy = box_->getNumberOfRunningActions() > 0;
  // Over the bed the box turns from 90 to 0 and starts raining when the turn is done; away from it
  // the rain stops and the box turns back. While an action runs neither is begun, so turns do not
  // pile up.
  if (overBed && !busy && box_->getRotation() > 0) {
    box_->runAction(
        engine::Sequence::create(engine::RotateTo::create(0.2f, 0),
                                 engine::CallFunc::create([this] { restart(fertiliser_); })));
  } else if (!overBed && !busy && box_->getRotation() < 90) {
    stop(fertiliser_);
    box_->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f),
                                             engine::RotateTo::create(0.2f, 90)));
  }
  // Asked again instead of using busy, because a turn may have been started just above.
  if (box_->getNumberOfRunningActions() == 0) {
    engine::Rect box = box_->getBoundingBox();
    engine::Rect spout = probe(box.minX() - 5, box.minY(), 10, 10);
    for (engine::Sprite* drop : drops_) {
      if (drop->isVisible() || !drop->getBoundingBox().intersectsRect(spout)) continue;
      // This delay does nothing but keep the box busy, which spaces the drops at least 0.2 seconds
      // apart. With the break below, one pass strews one drop.
      box_->runAction(engine::DelayTime::create(0.2f));
      drop->setVisible(true);
      playLimited("seeds.mp3", 0.89f);
      break;
    }
  }
  for (const engine::Sprite* drop : drops_) {
    if (!drop->isVisible()) return;
  }
  ShowUI();
  release();
  retire(box_);
  // The box leaves empty: no more fertiliser rains from it on its way out.
  stop(fertiliser_);
  // Also drops a turn still under way, whose callback would start the rain again.
  box_->stopAllActions();
  box_->runAction(engine::Sequence::create(engine::MoveBy::create(0.5f, kOffRight),
                                           engine::DelayTime::create(2.0f),
                                           engine::CallFunc::create([this] { ripeningStart(); })));
}

void AppleView::ripeningStart() {
  for (engine::Sprite* drop : drops_) {
    drop->runAction(engine::Sequence::create(engine::FadeOut::create(0.2f),
                                             engine::Place::create(kParkingPoint)));
  }
  bed_->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f),
                                           engine::FadeOut::create(0.2f),
                                           engine::Place::create(kParkingPoint)));
  // The timers run on the farm, not on the apples, so picking an apple cannot stop its ripening.
  for (int i = 0; i < kApples; ++i) {
    // The index in the key gives the ten timers separate names, Ripen0 to Ripen9. Delays run from
    // 1 to 2.5 seconds for a draw from 0 to 1.
    scheduleOnce([this, i](float) { ripen(i); }, 1.0f + 1.5f * RandomUnitFraction(),
                 "Ripen" + std::to_string(i));
  }
}

void AppleView::ripen(int i) {
  apples_[i]->setTexture("AppleFruit2.png");
  // The timer of the last apple, index 9, brings in the basket. Its delay is random too, so others
  // may still change colour after picking has begun.
  if (i != kApples - 1) return;
  basketBack_->runAction(engine::MoveBy::create(0.2f, -kOffRight));
  basketFront_->runAction(engine::MoveBy::create(0.2f, -kOffRight));
  phase_ = 6;
  engine::Sprite* apple = nextApple();
  if (!apple) return;
  play("Now put all the apple into the basket.mp3");
  playParticleToolComplete(this, kToolCompleteAt);
  pointerHint(0, apple->getPosition(), DesignPoint(902, 293));
}

// Phase 6: the apples into the basket.

engine::Sprite* AppleView::nextApple() const {
  for (engine::Sprite* apple : apples_) {
    if (apple->getOpacity() == 255) return apple;
  }
  return nullptr;
}

void AppleView::basketApple() {
  engine::Sprite* apple = apples_[picked_];
  if (hint_) hint_->HideHint();
  play("fruit put in basket.mp3");
  release();
  apple->stopAllActions();
  apple->setOpacity(254);
  ShowUI();
  // In the basket the apple drops to z 13, between the back (10) and the front (15), so it sinks
  // behind the rim during the final move.
  apple->runAction(engine::Sequence::create(
      engine::JumpTo::create(0.5f, DesignPoint(903, 273), 100, 1), LocalZOrderAction::create(13),
      engine::MoveTo::create(0.3f, {908, 174})));
  nextAppleOrEnd(true);
}

void AppleView::missApple() {
  engine::Sprite* apple = apples_[picked_];
  ShowUI();
  apple->setPosition(lastTouchPoint());
  if (hint_) hint_->HideHint();
  release();
  apple->stopAllActions();
  apple->setOpacity(254);
  int z = savedZ_;
  // The lambda holds the apple and its z order by value, since picked_ and savedZ_ may belong to
  // another apple before the one-second fall ends.
  apple->runAction(
      engine::Sequence::create(engine::MoveTo::create(1.0f, {apple->getPositionX(), -200}),
                               engine::CallFunc::create([apple, z] { apple->setLocalZOrder(z); })));
  nextAppleOrEnd(false);
}

// Called as soon as an apple is used, not when its animation ends, so the last one may still be
// moving when finishFarm runs. The flag tells how that last apple fared; earlier misses are not
// counted.
void AppleView::nextAppleOrEnd(bool lastInBasket) {
  if (engine::Sprite* apple = nextApple()) {
    pointerHint(5, apple->getPosition(), DesignPoint(902, 293));
    return;
  }
  finishFarm(lastInBasket);
}
