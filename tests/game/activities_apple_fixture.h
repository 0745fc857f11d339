#pragma once
// The apple farm opened by itself (as the activity selection leaves it: WhichSubLevel[3] = 1),
// and the player's drags that finish each of its phases. Every drag is given at points of the
// farm's layer: where the finger must be for the tool's probe to meet its target.

#include <gtest/gtest.h>

#include "game/activities/apple_view.h"
#include "game/foundation/design_space.h"
#include "game/foundation/game_state.h"
#include "platform/engine/particle_system.h"
#include "tests/game/activities_fixture.h"

class AppleFarmTest : public ActivitiesTest {
 protected:
  /// The farm under its card; nothing has started.
  void openFarm() {
    WhichSubLevel[3] = 1;
    farm_ = open<AppleView>(&AppleView::createScene);
    ASSERT_NE(farm_, nullptr);
  }
  /// The farm with its card skipped and the spade arrived: phase 1.
  void startFarm() {
    openFarm();
    skip(farm_->getIntroduction());
    h_.runFor(0.6);
    ASSERT_EQ(farm_->getPhase(), 1);
  }

  engine::Vec2 at(engine::Vec2 layerPoint) const { return onWindow(farm_, layerPoint); }
  void down(engine::Vec2 layerPoint) { h_.touchDown(at(layerPoint)); }
  void move(engine::Vec2 layerPoint) { h_.touchMove(at(layerPoint)); }
  void up(engine::Vec2 layerPoint) { h_.touchUp(at(layerPoint)); }
  /// A finger on `tool` where it is drawn.
  void pick(const engine::Node* tool) { h_.touchDown(centreOf(tool)); }

  /// Where the finger holds `tool` so that its lower-left corner lies on `corner`.
  static engine::Vec2 cornerOn(const engine::Node* tool, engine::Vec2 corner) {
    return corner + tool->getAnchorPointInPoints();
  }

  /// The spade picked at home, its blade on the bed, and let go: one dig.
  void digOnce() {
    pick(farm_->getSpade());
    move(cornerOn(farm_->getSpade(), farm_->getBed()->getPosition()));
    up(cornerOn(farm_->getSpade(), farm_->getBed()->getPosition()));
    h_.runFor(1.3);
  }
  /// The loaded spade picked where it rests, its blade on pile 1, and let go: one dump.
  void dumpOnce() {
    pick(farm_->getSpade());
    move(cornerOn(farm_->getSpade(), farm_->getPile(1)->getPosition()));
    up(cornerOn(farm_->getSpade(), farm_->getPile(1)->getPosition()));
    h_.runFor(1.6);
  }
  /// Phase 1 to its end: the sapling has slid in and phase 2 has begun.
  void digAll() {
    for (int i = 0; i < AppleView::kDigs; ++i) {
      digOnce();
      dumpOnce();
    }
    h_.runFor(0.6);
    ASSERT_EQ(farm_->getPhase(), 2);
  }
  /// The sapling dragged onto the bed: phase 3 a second later.
  void plant() {
    pick(farm_->getTreeStage(1));
    move(farm_->getBed()->getPosition());
    up(farm_->getBed()->getPosition());
    h_.runFor(1.4);
    ASSERT_EQ(farm_->getPhase(), 3);
  }
  /// Pile `k` dragged into the hole.
  void fillWith(int k) {
    pick(farm_->getPile(k));
    move(DesignPoint(516, 338));
    up(DesignPoint(516, 338));
    h_.runFor(0.5);
  }
  void fillAll() {
    for (int k = 3; k >= 1; --k) fillWith(k);
    ASSERT_EQ(farm_->getPhase(), 4);
  }
  /// Where the finger holds the pipe so that its nozzle's probe covers the sapling.
  engine::Vec2 pipeOverSapling() const {
    engine::Sprite* pipe = farm_->getPipe();
    engine::Size size = pipe->getContentSize();
    engine::Vec2 anchor = pipe->getAnchorPoint();
    engine::Rect sapling = farm_->getTreeStage(1)->getBoundingBox();
    return {sapling.midX() - 50 + size.width * anchor.x,
            sapling.minY() + 100 - size.height * (1 - anchor.y)};
  }
  /// A finger on the pipe's visible end, above the window's bottom edge.
  void pickPipe() { down(farm_->getPipe()->getPosition() + engine::Vec2(0, 50)); }
  /// The pipe picked and moved `hits` times over the sapling, still held.
  void water(int hits) {
    engine::Vec2 over = pipeOverSapling();
    for (int i = 0; i < hits; ++i) move(over + engine::Vec2(static_cast<float>(i % 2), 0));
  }
  /// Phase 4 to its end and on to the fertiliser box's arrival.
  void waterAll() {
    h_.runFor(0.4);  // the pipe slides in
    pickPipe();
    water(AppleView::kWaterStages[2]);
    up(pipeOverSapling());
    h_.runFor(8.5);
    ASSERT_EQ(farm_->getPhase(), 5);
  }
  /// Where the finger holds the upright box so that its spout lies on drop `i`.
  engine::Vec2 spoutOn(int i) const {
    engine::Sprite* box = farm_->getFertiliserBox();
    engine::Size size = box->getContentSize();
    engine::Vec2 drop = farm_->getDrop(i)->getPosition();
    return drop + engine::Vec2(size.width / 2, size.height / 2 + 5);
  }
  /// The box picked, tipped over the bed, and drops 0 to `count` - 1 strewn; still held.
  void strew(int count) {
    pick(farm_->getFertiliserBox());
    move(farm_->getTreeStage(1)->getPosition());
    h_.runFor(0.25);
    for (int i = 0; i < count; ++i) {
      move(spoutOn(i));
      h_.runFor(0.21);
    }
  }
  /// Phase 5 to its end: the apples ripen and phase 6 begins with apple 9.
  void fertiliseAll() {
    h_.runFor(0.4);
    strew(AppleView::kDrops);
    up(spoutOn(AppleView::kDrops - 1));
    h_.runFor(2.5 + 2.6);
    ASSERT_EQ(farm_->getPhase(), 6);
  }
  /// The whole farm up to the harvest.
  void playToHarvest() {
    startFarm();
    digAll();
    plant();
    fillAll();
    waterAll();
    fertiliseAll();
  }
  /// Where the finger puts apple `i` into the basket.
  engine::Vec2 intoBasket() const {
    engine::Vec2 basket = farm_->getBasketFront()->getPosition();
    return basket - engine::Vec2(0, 70) + engine::Vec2(0, 24);
  }
  void basket(int i) {
    pick(farm_->getApple(i));
    move(intoBasket());
    up(intoBasket());
    h_.runFor(0.1);
  }

  AppleView* farm_ = nullptr;
};
