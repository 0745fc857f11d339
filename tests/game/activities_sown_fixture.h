#pragma once
// The corn or wheat farm opened by itself (as the activity selection leaves it), and the player's
// drags that finish the phases the two farms share: the seed box over the twelve holes and the four
// rain clouds over the plants. Every drag is given at points of the farm's layer.

#include <gtest/gtest.h>

#include "game/activities/sown_farm.h"
#include "game/foundation/design_space.h"
#include "game/foundation/game_state.h"
#include "platform/engine/particle_system.h"
#include "tests/game/activities_fixture.h"

template <class Farm>
class SownFarmTest : public ActivitiesTest {
 protected:
  /// The farm under its card; nothing has started.
  void openFarm(int choice) {
    WhichSubLevel[3] = choice;
    farm_ = open<Farm>(&Farm::createScene);
    ASSERT_NE(farm_, nullptr);
  }
  /// The farm with its card skipped and the rake arrived: phase 1.
  void startFarm(int choice) {
    openFarm(choice);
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

  /// Where the finger holds the rake so that its head lies on `point`.
  static engine::Vec2 headOn(engine::Vec2 point) { return point + engine::Vec2(96, 60); }

  /// The rake has left and the holes have popped: phase 2, the box arrived.
  void waitForSeeding() {
    h_.runFor(0.3 + 0.2 * 11 + 0.3 + 0.35);
    ASSERT_EQ(farm_->getPhase(), 2);
  }

  /// Where the finger holds the seed box so that its spout lies on `point`, as the box is turned
  /// now.
  engine::Vec2 spoutOn(engine::Vec2 point) const {
    engine::Sprite* box = farm_->getSeedBox();
    engine::Rect bounds = box->getBoundingBox();
    return point + box->getPosition() - engine::Vec2(bounds.minX() + 20, bounds.minY()) +
           engine::Vec2(2, 2);
  }
  /// The box picked, tipped over the ground, and holes `first` to `last` sown; still held.
  void sow(int first = 0, int last = SownFarm::kPlants - 1) {
    pick(farm_->getSeedBox());
    move(farm_->getGround()->getPosition());
    h_.runFor(0.25);
    for (int i = first; i <= last; ++i) {
      move(spoutOn(farm_->getHole(i)->getPosition()));
      h_.runFor(0.21);
    }
  }
  /// Phase 2 to its end: the clouds have come in and phase 3 has begun.
  void sowAll() {
    waitForSeeding();
    sow();
    up(spoutOn(farm_->getHole(SownFarm::kPlants - 1)->getPosition()));
    h_.runFor(0.35 + 1.05);
    ASSERT_EQ(farm_->getPhase(), 3);
  }

  /// Rain cloud `k` picked where it is drawn.
  void pickCloud(int k) { pick(farm_->getRainCloud(k)); }
  /// The held cloud swept along `xs`, with time between moves for the plants' pulses to end.
  void sweep(std::initializer_list<float> xs) {
    for (float x : xs) {
      move({x, 700});
      h_.runFor(0.45);
    }
  }
  void rainOver(int k, std::initializer_list<float> xs) {
    pickCloud(k);
    sweep(xs);
  }
  /// The x of every plant, in order.
  static std::initializer_list<float> rows() {
    static const std::initializer_list<float> xs = {233, 133, 139, 422, 381, 380,
                                                    610, 627, 620, 799, 874, 862};
    return xs;
  }
  /// Rain cloud `k` swept over every plant and let go where it was picked.
  void rainWith(int k) {
    float home = farm_->getRainCloud(k)->getPositionX();
    rainOver(k, rows());
    letGo(home);
  }
  /// The held cloud taken back to `x` and let go there (unless the rain has ended).
  void letGo(float x) {
    if (farm_->getDraggedTool() != SownFarm::kCloud) return;
    move({x, 700});
    up({x, 700});
  }
  /// Four fresh clouds, each swept over every plant: phase 3 ends and the clouds leave.
  void rainAll() {
    for (int k = 0; k < SownFarm::kClouds; ++k) rainWith(k);
    up({862, 700});
    h_.runFor(1.1);
  }

  Farm* farm_ = nullptr;
};
