// The cooking competition drawn on the offscreen target as a player sees it: each cook's desk in
// his country's colour, the bare table, an ingredient where a tap finds it, and later the player's
// bar green from its left end up to how far he has cooked, so that a kitchen drawn black, blank,
// misplaced or with its bar filling the wrong way fails.

#include <gtest/gtest.h>

#include <cstdlib>

#include "game/foundation/game_state.h"
#include "game/stage/cooking_competition.h"
#include "platform/engine/progress_timer.h"
#include "platform/engine/sprite.h"
#include "platform/skeleton/skeleton_animation.h"
#include "tests/game/pixel_probes.h"
#include "tests/game/stage_fixture.h"

namespace {

class CookingPictures : public StageTest {};

TEST_F(CookingPictures, TheDesksTheTableAndAnIngredientShowWhereTheyStand) {
  WhichCharacter = 1;
  auto* cook = open<CookingCompetition>(&CookingCompetition::createScene, 9);
  ASSERT_NE(cook, nullptr);
  h_.runFor(0.5);
  harness::Picture picture = h_.drawFrame();
  ASSERT_GT(picture.width, 0);
  // The lower left of each desk, below its cook: India orange in the middle, the United States
  // blue on the right, England red on the left.
  const Rgb desks[] = {{}, {0xff, 0x99, 0x33}, {0x3c, 0x5a, 0xb0}, {0xc0, 0x30, 0x3c}};
  for (int c = 1; c <= 3; ++c) {
    const engine::Node* pan = cook->getPan(c);
    const engine::Vec2 desk = CookingCompetition::Home(c) + engine::Vec2(-80, 10);
    EXPECT_TRUE(Near(picture.at(cook->convertToWorldSpace(desk)), desks[c])) << c;
    EXPECT_GT(pan->getPosition().y, desk.y);
  }
  // The table's bare front edge in the middle section, below every ingredient.
  EXPECT_TRUE(Near(picture.at(cook->convertToWorldSpace({503, 228})), {0xd8, 0xb0, 0x70}));
  // A tomato (kind 1) at the right of the table, where a tap on it lands.
  const engine::Sprite* tomato = cook->getIngredient(1, 3);
  EXPECT_TRUE(Near(picture.at(Inside(tomato, {12, 11})), {0xe0, 0x30, 0x20}));
}

TEST_F(CookingPictures, ThePlayersBarIsGreenFromItsLeftEndAsFarAsHeHasCooked) {
  WhichCharacter = 2;
  auto* cook = open<CookingCompetition>(&CookingCompetition::createScene, 9);
  ASSERT_NE(cook, nullptr);
  skeleton::SkeletonAnimation* player = cook->getFrontCook(2);
  for (int n = 1; n <= 4; ++n) {
    while (!(player->getTag() == CookingCompetition::kAtDesk && cook->getCollected(2) == n)) {
      h_.step();
    }
    tapNode(cook->getIngredient(cook->getWantedKind(), 1));
  }
  while (player->getTag() != CookingCompetition::kCooking) h_.step();
  h_.runFor(20);
  engine::ProgressTimer* bar = cook->getBar(2);
  ASSERT_GT(bar->getPercentage(), 40);
  ASSERT_LT(bar->getPercentage(), 60);
  harness::Picture picture = h_.drawFrame();
  const engine::Size size = bar->getContentSize();
  const float middle = size.height / 2;
  EXPECT_TRUE(Near(picture.at(Inside(bar, {size.width * 0.2f, middle})), {0x40, 0xc0, 0x40}));
  // Beyond the fill, the dark inside of the bar's back.
  EXPECT_TRUE(Near(picture.at(Inside(bar, {size.width * 0.8f, middle})), {0x40, 0x20, 0x20}));
}

}  // namespace
