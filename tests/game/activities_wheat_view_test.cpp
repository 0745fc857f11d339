// The wheat farm: the sixteen leaves pushed off the field, the rain sound on every cloud pick, and
// the tractor along its three rows with the turns after cuts 4, 8 and 12 and its sticky drag.

#include "game/activities/wheat_view.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/foundation/hint_animation.h"
#include "tests/game/activities_sown_fixture.h"

namespace {

class WheatViewTest : public SownFarmTest<WheatView> {
 protected:
  void startWheat() { startFarm(3); }

  /// With the rake held: the head taken well below and left of leaf `k`, then onto it, so that
  /// the stroke throws it up and right off the field.
  void pushOut(int k) {
    engine::Sprite* leaf = farm_->getLeaf(k);
    if (leaf->getOpacity() < 255 || leaf->getNumberOfRunningActions() > 0) return;
    engine::Vec2 at = leaf->getPosition();
    move(headOn(at - engine::Vec2(300, 300)));
    move(headOn(at));
  }
  /// Phase 1 to its end: every leaf pushed off, and the end seen on the next move.
  void clearLeaves() {
    pick(farm_->getRake());
    for (int k = 0; k < WheatView::kLeaves; ++k) pushOut(k);
    h_.step();
    move({600, 100});
    up({600, 100});
    ASSERT_EQ(farm_->getDraggedTool(), 0);
  }
  /// The farm played to its harvest: the tractor arrived, phase 4.
  void playToHarvest() {
    startWheat();
    clearLeaves();
    sowAll();
    rainAll();
    h_.runFor(0.6);
    ASSERT_EQ(farm_->getPhase(), 4);
  }

  /// The tractor picked where it is drawn.
  void pickTractor() {
    finger_ = centreOf(farm_->getTractor());
    h_.touchDown(finger_);
  }
  /// The held tractor driven by `step` window units a move until `cuts` plants are cut (or the
  /// window's width is used up).
  void driveUntil(int cuts, float step) {
    for (int n = 0; n < 400 && farm_->getCutCount() < cuts; ++n) {
      finger_.x += step;
      h_.touchMove(finger_);
    }
  }
  /// Whether a harvester sound plays.
  bool harvesterRuns() {
    for (unsigned id : h_.audio().playingEffects()) {
      if (h_.audio().effectFile(id) == std::optional<std::string>("harvester.mp3")) return true;
    }
    return false;
  }

  engine::Vec2 finger_;
};

TEST_F(WheatViewTest, TheRakePushesTheSixteenLeavesOffTheFieldTheWayItStrokes) {
  startWheat();
  EXPECT_EQ(effectPlays("Remove all the leaves from the soil.mp3"), 1);
  for (int k = 0; k < WheatView::kLeaves; ++k) {
    EXPECT_TRUE(pictureIs(farm_->getLeaf(k), k < 8 ? "WheatDust1.png" : "WheatDust2.png")) << k;
    EXPECT_LE(std::abs(farm_->getLeaf(k)->getRotation()), 30.0f) << k;
  }
  pick(farm_->getRake());
  ASSERT_EQ(farm_->getDraggedTool(), SownFarm::kRake);
  EXPECT_FALSE(farm_->getDust()->isActive());  // the dust rises only when a leaf is pushed
  // A stroke to the right pushes the leaf up by as much as right: it stays on the field, still
  // counting.
  engine::Vec2 leaf = farm_->getLeaf(12)->getPosition();
  move(headOn(leaf - engine::Vec2(70, 0)));
  EXPECT_EQ(farm_->getLeaf(12)->getPosition(), leaf);
  move(headOn(leaf));
  EXPECT_EQ(farm_->getLeaf(12)->getPosition(), leaf + engine::Vec2(70, 70));
  EXPECT_EQ(effectPlays("rake clean.mp3"), 1);
  EXPECT_TRUE(farm_->getDust()->isActive());
  h_.runFor(0.3);
  EXPECT_EQ(farm_->getLeaf(12)->getOpacity(), 255);
  // Strokes down and to the left push a leaf down and left, off the field's lower edge.
  engine::Vec2 low = farm_->getLeaf(7)->getPosition();  // (245, 209)
  move(headOn(low + engine::Vec2(200, 200)));
  move(headOn(low));
  EXPECT_LT(farm_->getLeaf(7)->getPosition().distance(low - engine::Vec2(282.84f, 282.84f)), 0.01f);
  h_.runFor(0.25);
  EXPECT_EQ(farm_->getLeaf(7)->getPosition(), kParkingPoint);

  for (int k = 0; k < WheatView::kLeaves; ++k) pushOut(k);
  // The last leaf has only begun to fade as it was pushed: the end is seen on a later move.
  EXPECT_EQ(farm_->getDraggedTool(), SownFarm::kRake);
  move({600, 100});
  EXPECT_EQ(farm_->getDraggedTool(), SownFarm::kRake);
  h_.step();
  move({600, 101});
  EXPECT_EQ(farm_->getDraggedTool(), 0);
  up({600, 101});
  EXPECT_FALSE(farm_->getDust()->isActive());
  h_.runFor(0.35);
  EXPECT_FLOAT_EQ(farm_->getRake()->getPositionX(), 1500);
  h_.runFor(0.2 * 11 + 0.35);
  EXPECT_EQ(farm_->getPhase(), 2);
  EXPECT_EQ(effectPlays("Add wheat seeds into the holes.mp3"), 1);
}

TEST_F(WheatViewTest, EveryCloudPickStartsTheRainSoundAgainAndTheWheatRipensInFourStages) {
  startWheat();
  clearLeaves();
  sowAll();
  EXPECT_TRUE(pictureIs(farm_->getSeedBox(), "WTWheatBox2.png"));  // it leaves open
  rainOver(0, {233});
  EXPECT_TRUE(pictureIs(farm_->getPlant(0), "WheatPlant2.png"));
  letGo(300);
  // A used cloud picked again starts the rain sound from its beginning.
  rainOver(0, {});
  int starts = 0, stops = 0;
  for (const auto& event : h_.audio().events()) {
    starts += event.kind == "play" && event.file == "rain.mp3";
    stops += event.kind == "stop";
  }
  EXPECT_EQ(starts, 2);
  EXPECT_GE(stops, 1);
  EXPECT_EQ(farm_->getRainCount(), 1);
  letGo(300);
  const char* ripe[] = {"WheatPlant2.png", "WheatPlant3.png", "WheatPlant4.png", "WheatPlant5.png"};
  for (int k = 0; k < SownFarm::kClouds; ++k) {
    SCOPED_TRACE(k);
    rainWith(k);
    for (int i = 0; i < SownFarm::kPlants; ++i) {
      EXPECT_TRUE(pictureIs(farm_->getPlant(i), ripe[k])) << i;
      EXPECT_EQ(farm_->getPlant(i)->getOpacity(), 254 - k) << i;
    }
  }
  // The rain ends with the harvest: the tractor's voice line and engine, and the tractor comes.
  EXPECT_EQ(effectPlays("Now harvest the wheat using the wheat reaper tractor.mp3"), 1);
  EXPECT_TRUE(harvesterRuns());
  h_.runFor(1.6);
  EXPECT_EQ(farm_->getPhase(), 4);
  EXPECT_EQ(farm_->getTractor()->getPosition(), engine::Vec2(1047, 173));
  EXPECT_EQ(farm_->getRearTyre()->getPosition(), engine::Vec2(1013, 223));
}

TEST_F(WheatViewTest, ACloudPickedOnItsWayOutLeavesTheHarvesterRunning) {
  startWheat();
  clearLeaves();
  sowAll();
  for (int k = 0; k < SownFarm::kClouds - 1; ++k) rainWith(k);
  rainOver(3, rows());
  ASSERT_EQ(farm_->getDraggedTool(), 0);
  up({862, 700});
  ASSERT_TRUE(harvesterRuns());
  int rain = effectPlays("rain.mp3");
  // The clouds are still on screen, leaving.
  pickCloud(0);
  EXPECT_EQ(farm_->getDraggedTool(), 0);
  EXPECT_EQ(effectPlays("rain.mp3"), rain);
  EXPECT_TRUE(harvesterRuns());
}

TEST_F(WheatViewTest, TheTractorCutsThreeRowsTurningAfterCutsFourEightAndTwelve) {
  playToHarvest();
  EXPECT_EQ(farm_->getHint()->getPointer()->getOpacity(), 255);
  struct Row {
    int lastCut;
    float step;     // window units a move: the way the tractor is driven
    float y;        // the tractor's row
    int plants[4];  // cut in this order
    float fall;     // how each cut plant falls
    float turnedX;  // where the tractor rests after the turn
    float turnedScaleX;
  };
  const Row rows[] = {{4, -8, 173, {11, 8, 5, 2}, -90, -100, -1},
                      {8, 8, 273, {1, 4, 7, 10}, 90, 1047, 1},
                      {12, -8, 373, {9, 6, 3, 0}, -90, -500, -1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.lastCut);
    pickTractor();
    ASSERT_EQ(farm_->getDraggedTool(), SownFarm::kHarvest);
    for (int n = 0; n < 4; ++n) {
      driveUntil(row.lastCut - 3 + n, row.step);
      EXPECT_EQ(farm_->getPlant(row.plants[n])->getOpacity(), 250) << n;
      EXPECT_FLOAT_EQ(farm_->getTractor()->getPositionY(), row.y);
    }
    EXPECT_EQ(farm_->getCutCount(), row.lastCut);
    // The turn: the finger drives no more, and the tractor goes round into the next row.
    EXPECT_EQ(farm_->getDraggedTool(), 0);
    h_.runFor(0.6);
    EXPECT_FLOAT_EQ(farm_->getPlant(row.plants[3])->getRotation(), row.fall);
    EXPECT_FLOAT_EQ(farm_->getPlant(row.plants[3])->getScale(), 0.0f);
    h_.runFor(1.5);
    EXPECT_FLOAT_EQ(farm_->getTractor()->getPositionX(), row.turnedX);
    EXPECT_FLOAT_EQ(farm_->getTractor()->getPositionY(), row.y + 100);
    EXPECT_NEAR(farm_->getTractor()->getScaleX(), row.turnedScaleX, 0.011);
    if (row.lastCut < 12) {
      EXPECT_FLOAT_EQ(farm_->getFrontTyre()->getPositionX(), row.turnedX);
      h_.touchUp(finger_);
    }
  }
  // After the last cut the tractor has left, both tyres with it, and the farm is done.
  h_.touchUp(finger_);
  for (engine::Sprite* tyre : {farm_->getFrontTyre(), farm_->getRearTyre()}) {
    engine::Rect box = tyre->getBoundingBox();
    EXPECT_LT(onWindow(farm_, {box.maxX(), box.minY()}).x, 0);
  }
  EXPECT_LT(onWindow(farm_, {farm_->getTractor()->getBoundingBox().maxX(), 0}).x, 0);
  EXPECT_FALSE(harvesterRuns());
  EXPECT_TRUE(log_.contains("Phase DOne"));
  h_.runFor(1.0);
  EXPECT_EQ(effectPlays("ViewCmplt_StarParticle.mp3"), 1);
  EXPECT_NE(farm_->getNextButton()->getActionByTag(kScalePulseTag), nullptr);
  expectNothingMissing();
}

TEST_F(WheatViewTest, TheTractorLetGoStaysInGearAndDrivesBackwardsWithoutCutting) {
  playToHarvest();
  pickTractor();
  driveUntil(1, -8);
  ASSERT_EQ(farm_->getCutCount(), 1);
  h_.touchUp(finger_);
  EXPECT_EQ(farm_->getDraggedTool(), SownFarm::kHarvest);
  // A touch that begins on empty ground drives it on.
  finger_ = {300, 80};
  h_.touchDown(finger_);
  float x = farm_->getTractor()->getPositionX();
  finger_.x -= 8;
  h_.touchMove(finger_);
  EXPECT_FLOAT_EQ(farm_->getTractor()->getPositionX(), x - 8);
  // The tyres keep beside the body and turn with the drive.
  EXPECT_EQ(farm_->getFrontTyre()->getPosition(),
            farm_->getTractor()->getPosition() + engine::Vec2(91, 67));
  driveUntil(2, -8);
  EXPECT_EQ(farm_->getCutCount(), 2);
  // Backwards over the cut plants: nothing more is cut.
  for (int n = 0; n < 40; ++n) {
    finger_.x += 8;
    h_.touchMove(finger_);
  }
  EXPECT_EQ(farm_->getCutCount(), 2);
  EXPECT_EQ(farm_->getDraggedTool(), SownFarm::kHarvest);
  // Let go again, the UI comes back; a touch that begins on empty ground takes the tractor up
  // without a pick, one that begins on the tractor picks it again.
  h_.touchUp(finger_);
  EXPECT_TRUE(farm_->getNextButton()->isVisible());
  int picks = effectPlays("common pick.mp3");
  finger_ = {300, 80};
  h_.touchDown(finger_);
  EXPECT_EQ(effectPlays("common pick.mp3"), picks);
  EXPECT_TRUE(farm_->getNextButton()->isVisible());
  h_.touchUp(finger_);
  pickTractor();
  EXPECT_EQ(effectPlays("common pick.mp3"), picks + 1);
  EXPECT_FALSE(farm_->getNextButton()->isVisible());
  EXPECT_EQ(farm_->getDraggedTool(), SownFarm::kHarvest);
}

}  // namespace
