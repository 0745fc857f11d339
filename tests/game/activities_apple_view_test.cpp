// The apple farm's six phases and their completion rules: three digs and dumps, the sapling,
// three fills, the water hits at 20, 70 and 130, nine fertiliser drops, ten apples into the
// basket; and the tools that leave a finished phase.

#include "game/activities/apple_view.h"

#include <gtest/gtest.h>

#include <string>

#include "game/foundation/hint_animation.h"
#include "tests/game/activities_apple_fixture.h"

namespace {

// Plays the farm with scripted drags and timed runs of the harness clock, then reads the result
// from positions, pictures, opacities, sound counts and the log. Each test builds its own farm
// with startFarm() or playToHarvest(), and the phase helpers must follow in the order digAll,
// plant, fillAll, waterAll, fertiliseAll, because each works on what the one before left and
// asserts the phase it reaches. A test stops using the helpers at the phase it studies and makes
// those drags step by step. Opacity 254, hardly visible on screen, tells a loaded spade, a used
// pile or a handled apple from an untouched one at 255.
class AppleViewTest : public AppleFarmTest {};

TEST_F(AppleViewTest, ThreeDigsEachThrownOntoAPileBringTheSapling) {
  startFarm();
  engine::Vec2 home = DesignPoint(825, 540);
  for (int n = 1; n <= AppleView::kDigs; ++n) {
    SCOPED_TRACE(n);
    digOnce();
    EXPECT_EQ(farm_->getDigCount(), n);
    EXPECT_EQ(effectPlays("shovel dig.mp3"), n);
    // The bed's picture number runs one ahead of the digs: dig 1 shows picture 2 and dig 3 shows
    // picture 4.
    EXPECT_TRUE(
        pictureIs(farm_->getBed(), "AppleMudTakeOutProcess" + std::to_string(n + 1) + ".png"));
    EXPECT_TRUE(farm_->getSpadeSoil()->isVisible());
    EXPECT_EQ(farm_->getSpade()->getOpacity(), 254);
    EXPECT_FALSE(farm_->getPile(n)->isVisible());
    dumpOnce();
    EXPECT_EQ(effectPlays("pour.mp3"), n);
    EXPECT_TRUE(farm_->getPile(n)->isVisible());
    EXPECT_FALSE(farm_->getSpadeSoil()->isVisible());
    EXPECT_EQ(farm_->getSpade()->getOpacity(), 255);
    // After dumps 1 and 2 the spade is back at (825, 540) for the next dig; after dump 3 it stands
    // at (1825, 540), out of reach.
    EXPECT_EQ(farm_->getSpade()->getPosition(), n < 3 ? home : home + engine::Vec2(1000, 0));
    // This holds for the third dump too: phase 2 waits for the sapling's slide, which the 0.6 s
    // run after the loop covers.
    EXPECT_EQ(farm_->getPhase(), 1);
  }
  // The spade has gone for good; the sapling slides in and the planting begins.
  pick(farm_->getSpade());
  EXPECT_EQ(farm_->getDraggedTool(), 0);
  h_.touchUp(centreOf(farm_->getSpade()));
  h_.runFor(0.6);
  EXPECT_EQ(farm_->getPhase(), 2);
  EXPECT_EQ(farm_->getTreeStage(1)->getPosition(), DesignPoint(825, 420));
  EXPECT_EQ(effectPlays("Plant the apple tree.mp3"), 1);
}

// The load must survive a failed drag: the spade returns to where the dig left it, not to its
// home, and keeps opacity 254. Only the second pick brings the arrow, set 20 points above pile 1.
TEST_F(AppleViewTest, ALoadedSpadeLetGoGoesBackWithoutAHintAndPointsAtThePileWhenPickedAgain) {
  startFarm();
  digOnce();
  engine::Vec2 rest = farm_->getSpade()->getPosition();
  pick(farm_->getSpade());
  up({760, 660});
  h_.runFor(0.35);
  EXPECT_EQ(farm_->getSpade()->getPosition(), rest);
  EXPECT_EQ(farm_->getHint()->getPointer()->getOpacity(), 0);
  EXPECT_EQ(farm_->getSpade()->getOpacity(), 254);
  pick(farm_->getSpade());
  EXPECT_EQ(farm_->getHint()->getArrow()->getPosition(),
            farm_->getPile(1)->getPosition() + engine::Vec2(0, 20));
}

TEST_F(AppleViewTest, TheSaplingGoesIntoTheHoleAndTheFillingStartsASecondLater) {
  startFarm();
  digAll();
  plant();
  EXPECT_EQ(effectPlays("plant put in hole.mp3"), 1);
  // All four growth stages move to the hole together, so that watering can later reveal them in
  // place by opacity alone.
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(farm_->getTreeStage(k)->getPosition(), DesignPoint(497, 338)) << k;
  }
  EXPECT_EQ(effectPlays("Now fill in the soil around the plant.mp3"), 1);
  // The planted sapling stays where it is.
  pick(farm_->getTreeStage(1));
  EXPECT_EQ(farm_->getDraggedTool(), 0);
}

TEST_F(AppleViewTest, ThreePilesFillTheHoleOneAtATimeAndThePipeComes) {
  startFarm();
  digAll();
  plant();
  struct Fill {
    int pile;
    int stage;
  };
  // Piles go in from 3 down to 1 while the fill stages climb from 2 to 4, so pile and stage add up
  // to 5 each time.
  for (Fill fill : {Fill{3, 2}, Fill{2, 3}, Fill{1, 4}}) {
    SCOPED_TRACE(fill.pile);
    pick(farm_->getPile(fill.pile));
    EXPECT_EQ(farm_->getDraggedTool(), AppleView::kPile);
    EXPECT_EQ(farm_->getPile(fill.pile)->getLocalZOrder(), 50);
    move(DesignPoint(516, 338));
    // While the pile jumps in, touch is off: no other pile can be picked.
    EXPECT_FALSE(farm_->isTouchEnabled());
    up(DesignPoint(516, 338));
    h_.runFor(0.5);
    EXPECT_FALSE(farm_->getPile(fill.pile)->isVisible());
    EXPECT_EQ(farm_->getPile(fill.pile)->getOpacity(), 254);
    EXPECT_EQ(farm_->getPile(fill.pile)->getLocalZOrder(), 11);
    EXPECT_TRUE(farm_->getFillStage(fill.stage)->isVisible());
    EXPECT_EQ(farm_->getFillStage(fill.stage)->getOpacity(), 254);
  }
  EXPECT_EQ(farm_->getPhase(), 4);
  EXPECT_EQ(effectPlays("Water the plant.mp3"), 1);
  EXPECT_EQ(farm_->getPipe()->getPosition(), DesignPoint(673, 193));
  EXPECT_TRUE(farm_->isTouchEnabled());
}

TEST_F(AppleViewTest, TheTreeGrowsAtTwentySeventyAndOneHundredThirtyWaterHits) {
  startFarm();
  digAll();
  plant();
  fillAll();
  h_.runFor(0.4);
  pickPipe();
  EXPECT_EQ(farm_->getDraggedTool(), AppleView::kPipe);
  EXPECT_TRUE(farm_->getShower()->isActive());
  struct Step {
    int hits;
    int shownStages;  // stages at full opacity 0.25 s later
  };
  int done = 0;
  // Each threshold is tried one hit short and then exactly. The hits are running totals and
  // water() takes the difference: 19, 1, 49, 1 and 59 moves, leaving the 130th for after the loop.
  for (Step step : {Step{19, 1}, Step{20, 2}, Step{69, 2}, Step{70, 3}, Step{129, 3}}) {
    SCOPED_TRACE(step.hits);
    water(step.hits - done);
    done = step.hits;
    h_.runFor(0.25);
    EXPECT_EQ(farm_->getWaterHits(), step.hits);
    for (int k = 1; k <= 4; ++k) {
      EXPECT_EQ(farm_->getTreeStage(k)->getOpacity(), k <= step.shownStages ? 255 : 0) << k;
    }
    if (step.hits == 69) {
      // A drop keeps the count; holding the pipe still adds nothing.
      up(pipeOverSapling());
      EXPECT_FALSE(farm_->getShower()->isActive());
      h_.runFor(0.4);
      pickPipe();
      h_.runFor(1.0);
      EXPECT_EQ(farm_->getWaterHits(), 69);
    }
  }
  water(1);
  EXPECT_EQ(farm_->getWaterHits(), 130);
  // The last hit takes the pipe out of the hand while the finger is still down; the release comes
  // later and must change nothing.
  EXPECT_EQ(farm_->getDraggedTool(), 0);
  EXPECT_FALSE(farm_->getShower()->isActive());
  h_.runFor(0.25);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(farm_->getTreeStage(k)->getOpacity(), 255) << k;
  up(pipeOverSapling());
  // The pipe on its way out cannot be picked again.
  int water = effectPlays("water pipe.mp3");
  pickPipe();
  EXPECT_EQ(farm_->getDraggedTool(), 0);
  EXPECT_EQ(effectPlays("water pipe.mp3"), water);
  h_.touchUp(centreOf(farm_->getPipe()));
  h_.runFor(0.6);
  EXPECT_FLOAT_EQ(farm_->getPipe()->getPositionY(), -1000);
  // The apples appear 5 to 7 s after the last hit; the fertiliser 8 s after it.
  h_.runFor(4.0);
  // The runs since the last hit add up to 0.25 + 0.6 + 4.0 = 4.85 s, just before the earliest
  // apple. The next two bring it to 7.35 s, when all ten are out but phase 4 still holds, and to
  // 8.15 s, past the change to phase 5.
  EXPECT_FLOAT_EQ(farm_->getApple(0)->getScaleY(), 0.0f);
  h_.runFor(2.5);
  for (int i = 0; i < AppleView::kApples; ++i)
    EXPECT_FLOAT_EQ(farm_->getApple(i)->getScaleY(), 1.0f);
  EXPECT_EQ(farm_->getPhase(), 4);
  h_.runFor(0.8);
  EXPECT_EQ(farm_->getPhase(), 5);
  EXPECT_EQ(effectPlays("Add some apple fertilizer around the tree.mp3"), 1);
}

TEST_F(AppleViewTest, NineDropsOfFertiliserAtMostOneAFifthOfASecondThenTheApplesRipen) {
  startFarm();
  digAll();
  plant();
  fillAll();
  waterAll();
  h_.runFor(0.4);
  strew(2);
  EXPECT_TRUE(farm_->getDrop(0)->isVisible());
  EXPECT_TRUE(farm_->getDrop(1)->isVisible());
  EXPECT_TRUE(farm_->getFertiliser()->isActive());
  // Two drops within 0.2 s: only the first is placed.
  move(spoutOn(2));
  move(spoutOn(3));
  EXPECT_TRUE(farm_->getDrop(2)->isVisible());
  EXPECT_FALSE(farm_->getDrop(3)->isVisible());
  // The seeds sound plays at most once in 0.89 s.
  EXPECT_EQ(effectPlays("seeds.mp3"), 1);
  // Lets the 0.2 s gap pass, so that drop 3, refused a moment ago, can be placed when the loop
  // starts with it.
  h_.runFor(0.21);
  for (int i = 3; i < AppleView::kDrops; ++i) {
    move(spoutOn(i));
    h_.runFor(0.21);
  }
  for (int i = 0; i < AppleView::kDrops; ++i) EXPECT_TRUE(farm_->getDrop(i)->isVisible()) << i;
  EXPECT_EQ(farm_->getDraggedTool(), 0);
  // The empty box pours no more on its way out.
  EXPECT_FALSE(farm_->getFertiliser()->isActive());
  // Drops 0 to 8 are spread over at least 8 x 0.21 = 1.68 s, longer than the 0.89 s gap, so the
  // sound must have come round again.
  EXPECT_GE(effectPlays("seeds.mp3"), 2);
  up(spoutOn(8));
  // The box on its way out cannot be picked again, so the ripening cannot be lost.
  pick(farm_->getFertiliserBox());
  EXPECT_EQ(farm_->getDraggedTool(), 0);
  h_.touchUp(centreOf(farm_->getFertiliserBox()));
  h_.runFor(2.6);
  EXPECT_EQ(farm_->getDrop(0)->getPosition(), kParkingPoint);
  h_.runFor(2.6);
  EXPECT_EQ(farm_->getPhase(), 6);
  EXPECT_EQ(farm_->getBasketFront()->getPosition(), engine::Vec2(902, 211));
  EXPECT_EQ(effectPlays("Now put all the apple into the basket.mp3"), 1);
  EXPECT_TRUE(pictureIs(farm_->getApple(9), "AppleFruit2.png"));
}

TEST_F(AppleViewTest, TenApplesInTheBasketEndTheFarmWithTheNextButtonPulsing) {
  playToHarvest();
  for (int i = 0; i < AppleView::kApples; ++i) {
    SCOPED_TRACE(i);
    // Checked before each apple, so the log line cannot come early; it has to follow the tenth.
    EXPECT_FALSE(log_.contains("Phase DOne"));
    basket(i);
    EXPECT_EQ(effectPlays("fruit put in basket.mp3"), i + 1);
    EXPECT_EQ(farm_->getApple(i)->getOpacity(), 254);
  }
  EXPECT_TRUE(log_.contains("Phase DOne"));
  h_.runFor(1.0);
  EXPECT_EQ(farm_->getApple(0)->getPosition(), engine::Vec2(908, 174));
  EXPECT_EQ(farm_->getApple(0)->getLocalZOrder(), 13);
  // About 1.1 s after the last apple the celebration has not begun, though the log line is already
  // there; the next 2.1 s bring it.
  EXPECT_EQ(effectPlays("ViewCmplt_StarParticle.mp3"), 0);
  h_.runFor(2.1);
  EXPECT_EQ(effectPlays("ViewCmplt_StarParticle.mp3"), 1);
  EXPECT_NE(farm_->getNextButton()->getActionByTag(kScalePulseTag), nullptr);
  expectNothingMissing();
}

// Apples let go anywhere count towards the end of the farm, so a child who misses the basket is
// not stuck; only the button's pulse is withheld.
TEST_F(AppleViewTest, TenApplesDroppedOutsideTheBasketEndTheFarmWithoutThePulse) {
  playToHarvest();
  for (int i = 0; i < AppleView::kApples; ++i) {
    pick(farm_->getApple(i));
    move({300, 600});
    up({300, 600});
    EXPECT_EQ(farm_->getApple(i)->getOpacity(), 254);
  }
  h_.runFor(1.1);
  EXPECT_FLOAT_EQ(farm_->getApple(9)->getPositionY(), -200);
  // A fallen apple keeps order 16, whereas one in the basket drops to 13.
  EXPECT_EQ(farm_->getApple(9)->getLocalZOrder(), 16);
  h_.runFor(2.0);
  EXPECT_EQ(effectPlays("ViewCmplt_StarParticle.mp3"), 1);
  EXPECT_EQ(farm_->getNextButton()->getActionByTag(kScalePulseTag), nullptr);
  // Stricter than the tag check above: no action of any kind may run on the button.
  EXPECT_EQ(farm_->getNextButton()->getNumberOfRunningActions(), 0u);
}

TEST_F(AppleViewTest, EveryAppleRipensEvenOnceItHasBeenPicked) {
  startFarm();
  digAll();
  plant();
  fillAll();
  waterAll();
  h_.runFor(0.4);
  strew(AppleView::kDrops);
  up(spoutOn(AppleView::kDrops - 1));
  // The harvest begins when apple 9 ripens, whatever the others do.
  while (farm_->getPhase() != 6 && h_.time() < 200) h_.step();
  // Stepping stopped at the moment phase 6 began, so some apples may still be unripe;
  // fertiliseAll() with its fixed wait could run past that moment. The first unripe one found is
  // taken.
  int unripe = -1;
  for (int i = 0; i < AppleView::kApples && unripe < 0; ++i) {
    if (pictureIs(farm_->getApple(i), "AppleFruit1.png")) unripe = i;
  }
  // The ripening order depends on the random seed. Without an unripe apple the case cannot be
  // tried, and -1 must not reach basket().
  ASSERT_GE(unripe, 0) << "with this seed every apple ripened before apple 9";
  basket(unripe);
  // Gives the remaining apples time to ripen, the one already in the basket among them.
  h_.runFor(2.6);
  for (int i = 0; i < AppleView::kApples; ++i) {
    EXPECT_TRUE(pictureIs(farm_->getApple(i), "AppleFruit2.png")) << i;
  }
}

}  // namespace
