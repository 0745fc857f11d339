// The generated pictures fit the places the screens give them, checked on drawn frames: the
// player's mark points into his own swimmer and cyclist, every corn cob shows on its plant, and
// the garden's lawn tiles meet at one height.

#include <gtest/gtest.h>

#include <cstdlib>

#include "game/activities/corn_view.h"
#include "game/foundation/game_state.h"
#include "game/sports/clean_the_garden_view.h"
#include "game/sports/cycling_view.h"
#include "game/sports/swimming_race_view.h"
#include "platform/engine/layer.h"
#include "platform/engine/render_texture.h"
#include "platform/skeleton/skeleton_animation.h"
#include "tests/game/activities_sown_fixture.h"
#include "tests/game/pixel_probes.h"
#include "tests/game/sports_fixture.h"

namespace {

int difference(engine::Color4B a, engine::Color4B b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

/// Where the mark's tip is: its anchor, the middle of its bottom edge, in the world.
engine::Vec2 tipOf(const engine::Node* mark) {
  return mark->getParent()->convertToWorldSpace(mark->getPosition());
}

/// Whether `node` is drawn at `point`: the frame there changes when it is hidden.
bool showsAt(const harness::Harness& h, engine::Node* node, engine::Vec2 point) {
  engine::Color4B shown = h.drawFrame().at(point);
  node->setVisible(false);
  engine::Color4B hidden = h.drawFrame().at(point);
  node->setVisible(true);
  return difference(shown, hidden) > 60;
}

/// The corn's yellow, of a cob's body or its darker rim (where a cob in front overlaps it), and
/// not a leaf, the soil, the dust or the rake.
::testing::AssertionResult IsCob(engine::Color4B seen) {
  if (seen.r - seen.b > 100 && seen.g - seen.b > 70) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "seen (" << int(seen.r) << ", " << int(seen.g) << ", " << int(seen.b) << ")";
}

using PackFit = SportsTest;

TEST_F(PackFit, TheSwimmingMarkPointsIntoThePlayersOwnSwimmer) {
  WhichCharacter = 1;
  auto* race = open<SwimmingRaceView>(&SwimmingRaceView::createScene);
  ASSERT_TRUE(runUntilRacing(race, 6.0));
  h_.runFor(1.5);  // the swimmers are in the water
  engine::Sprite* mark = race->getIndicator();
  ASSERT_EQ(mark->getParent(), race->getSwimmer(0));
  mark->setVisible(false);
  // Just under the tip: the player's swimmer, and not the one in the next lane.
  engine::Vec2 point = tipOf(mark) - engine::Vec2(0, 4);
  EXPECT_TRUE(showsAt(h_, race->getSwimmer(0), point));
  EXPECT_FALSE(showsAt(h_, race->getSwimmer(1), point));
}

TEST_F(PackFit, TheCyclingMarkTouchesThePlayersHead) {
  WhichCharacter = 1;
  auto* race = open<CyclingView>(&CyclingView::createScene);
  h_.runFor(0.5);
  engine::Sprite* mark = race->getIndicator();
  ASSERT_EQ(mark->getParent(), race->getCyclist(2));
  mark->setVisible(false);
  EXPECT_TRUE(showsAt(h_, race->getCyclist(2), tipOf(mark) - engine::Vec2(0, 4)));
}

TEST_F(PackFit, TheGardensFirstLawnTileMeetsTheNextAtOneHeight) {
  auto* garden = open<CleanTheGardenView>(&CleanTheGardenView::createScene);
  garden->removeChildByTag(CleanTheGardenView::kCardTag);
  h_.runFor(0.5);
  engine::Layer* scroll = garden->getScrollLayer();
  float width = engine::Sprite::create("CTG_BG_1.png")->getContentSize().width;
  // The join of tiles 1 and 2 brought near the left of the screen, clear of the riders.
  scroll->setPositionX(250 - width);
  harness::Picture frame = h_.drawFrame();
  // Rows across the lawn's top edge (517) and over the lawn, just left and right of the join.
  for (float y : {530.0f, 505.0f, 300.0f}) {
    engine::Color4B left = frame.at(scroll->convertToWorldSpace({width - 12, y}));
    engine::Color4B right = frame.at(scroll->convertToWorldSpace({width + 12, y}));
    EXPECT_LT(difference(left, right), 30) << "at height " << y;
  }
}

class PackFitCorn : public SownFarmTest<CornView> {};

TEST_F(PackFitCorn, EveryCobShowsOnItsPlant) {
  startFarm(2);
  // The field raked and fully grown, as the fourth cloud leaves it, without playing the phases
  // through.
  farm_->getDustPicture()->setVisible(false);
  farm_->getRake()->setVisible(false);
  for (int i = 0; i < SownFarm::kPlants; ++i) {
    engine::Sprite* plant = farm_->getPlant(i);
    plant->setSpriteFrame("CornPlant4.png");
    plant->stopAllActions();
    plant->setVisible(true);
    plant->setScale(1);
    for (int j = 0; j < CornView::kCobsPerPlant; ++j) {
      engine::Sprite* cob = farm_->getCob(i, j);
      cob->stopAllActions();
      cob->setVisible(true);
      cob->setScale(1);
    }
  }
  harness::Picture frame = h_.drawFrame();
  ASSERT_GT(frame.width, 0);
  for (int i = 0; i < SownFarm::kPlants; ++i) {
    for (int j = 0; j < CornView::kCobsPerPlant; ++j) {
      // A little under the middle, below the cob's highlight.
      engine::Vec2 body = centreOf(farm_->getCob(i, j)) - engine::Vec2(0, 8);
      EXPECT_TRUE(IsCob(frame.at(body))) << "cob " << j << " of plant " << i;
    }
  }
}

}  // namespace
