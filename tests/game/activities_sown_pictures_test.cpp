// The corn and wheat farms drawn as a player sees them: the corn's dust over the soil and the soil
// showing where the rake went, the wheat's leaves on its field, and the tractor come to harvest.

#include <gtest/gtest.h>

#include <cstdlib>

#include "game/activities/corn_view.h"
#include "game/activities/wheat_view.h"
#include "tests/game/activities_sown_fixture.h"
#include "tests/game/pixel_probes.h"

namespace {

constexpr Rgb kDust{0xcd, 0xb2, 0x7a};
constexpr Rgb kSoil{0x6e, 0x44, 0x24};

class CornPictures : public SownFarmTest<CornView> {};

TEST_F(CornPictures, TheDustCoversTheSoilUntilTheRakeWipesItAway) {
  startFarm(2);
  harness::Picture before = h_.drawFrame();
  ASSERT_GT(before.width, 0);
  EXPECT_TRUE(Near(before.at(at({505, 304})), kDust, 40));
  EXPECT_TRUE(Near(before.at(at({300, 200})), kDust, 40));
  // One stroke of the rake, its head from where it rests to the middle of the field.
  down(farm_->getRake()->getPosition());
  move(headOn({505, 314}));
  harness::Picture after = h_.drawFrame();
  EXPECT_TRUE(Near(after.at(at({505, 304})), kSoil, 40));
  EXPECT_TRUE(Near(after.at(at({640, 330})), kSoil, 40));  // on the way
  EXPECT_TRUE(Near(after.at(at({300, 200})), kDust, 40));  // where the rake has not been
}

class WheatPictures : public SownFarmTest<WheatView> {};

TEST_F(WheatPictures, LeavesLieOnTheFieldAndTheTractorComesRedOnItsTyres) {
  startFarm(3);
  harness::Picture field = h_.drawFrame();
  ASSERT_GT(field.width, 0);
  engine::Vec2 leaf = farm_->getLeaf(0)->getPosition();
  EXPECT_TRUE(Near(field.at(at(leaf + engine::Vec2(5, 0))), {0xb8, 0x86, 0x2e}, 40));
  EXPECT_TRUE(Near(field.at(at({505, 250})), kSoil, 40));
  // The tractor and its tyres in from the right, as the harvest begins.
  for (engine::Node* part : {static_cast<engine::Node*>(farm_->getTractor()),
                             static_cast<engine::Node*>(farm_->getFrontTyre()),
                             static_cast<engine::Node*>(farm_->getRearTyre())}) {
    part->setPosition(part->getPosition() - engine::Vec2(1000, 0));
  }
  harness::Picture harvest = h_.drawFrame();
  engine::Rect body = farm_->getTractor()->getBoundingBox();
  EXPECT_TRUE(Near(harvest.at(at({body.minX() + 140, body.minY() + 15})), {0xd0, 0x38, 0x2a}, 40));
  // The rear tyre's dark rubber, between two of its studs.
  engine::Vec2 tyre = farm_->getRearTyre()->getPosition();
  EXPECT_TRUE(Near(harvest.at(at(tyre + engine::Vec2(24, 14))), {0x2a, 0x2a, 0x2a}, 40));
}

}  // namespace
