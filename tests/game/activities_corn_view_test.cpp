// The corn farm: the rake wiping the dust picture until the 43rd checkpoint, the twelve plants
// sown, their growth under the four rain clouds, and the 84 cobs into the basket's rows.

#include "game/activities/corn_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/hint_animation.h"
#include "platform/engine/render_texture.h"
#include "platform/engine/texture.h"
#include "tests/game/activities_sown_fixture.h"

namespace {

class CornViewTest : public SownFarmTest<CornView> {
 protected:
  void startCorn() { startFarm(2); }

  /// The dust picture's alpha at farm point `p` (the picture covers the window from its corner).
  int dustAt(engine::Vec2 p) const {
    engine::Texture* picture = farm_->getDustPicture()->getSprite()->getTexture();
    int x = static_cast<int>(p.x), y = picture->getPixelsHigh() - 1 - static_cast<int>(p.y);
    return static_cast<int>(picture->pixelAt(x, y) & 0xff);
  }
  /// How many of the dust picture's pixels still hold dust.
  int dustLeft() const {
    engine::Texture* picture = farm_->getDustPicture()->getSprite()->getTexture();
    int count = 0;
    for (int y = 0; y < picture->getPixelsHigh(); ++y) {
      for (int x = 0; x < picture->getPixelsWide(); ++x)
        count += (picture->pixelAt(x, y) & 0xff) != 0;
    }
    return count;
  }
  /// The checkpoints the head would pass over with its handle at `finger`.
  int under(engine::Vec2 finger) const {
    const engine::Sprite* head = farm_->getRakeHead();
    engine::Size size = head->getContentSize() * head->getScaleX();
    engine::Vec2 anchor = head->getAnchorPoint();
    engine::Vec2 at = finger + engine::Vec2(-96, -60);
    engine::Rect box(at.x - size.width * anchor.x, at.y - size.height * anchor.y, size.width,
                     size.height);
    int count = 0;
    for (engine::Vec2 point : farm_->getCheckpoints()) count += box.containsPoint(point);
    return count;
  }
  /// With the rake held: the head onto one checkpoint alone, that checkpoint lying on the head's
  /// box or at one of its edges (or, when none can be taken alone, onto the first left).
  void rakeOne() {
    const engine::Sprite* head = farm_->getRakeHead();
    engine::Size size = head->getContentSize() * head->getScaleX();
    engine::Vec2 anchor = head->getAnchorPoint();
    float left = size.width * anchor.x - 1, right = size.width * (1 - anchor.x) - 1;
    float below = size.height * anchor.y - 1, above = size.height * (1 - anchor.y) - 1;
    const engine::Vec2 shifts[] = {
        {0, 0}, {-right, -above}, {-right, below}, {left, -above}, {left, below}};
    for (engine::Vec2 point : farm_->getCheckpoints()) {
      for (engine::Vec2 shift : shifts) {
        if (under(headOn(point + shift)) == 1) {
          move(headOn(point + shift));
          return;
        }
      }
    }
    move(headOn(farm_->getCheckpoints().front()));
  }
  /// Phase 1 to its end: the rake picked and led over the field until it leaves.
  void rakeAll() {
    pick(farm_->getRake());
    while (farm_->getDraggedTool() == SownFarm::kRake) rakeOne();
    up(headOn(farm_->getCheckpoints().front()));
  }
  /// The farm played to its harvest: phase 4, the basket arrived.
  void playToHarvest() {
    startCorn();
    rakeAll();
    sowAll();
    rainAll();
    h_.runFor(0.3);
    ASSERT_EQ(farm_->getPhase(), 4);
  }
  /// Any cob still on its plant.
  engine::Sprite* aCob() const {
    for (int i = 0; i < SownFarm::kPlants; ++i) {
      for (int j = 0; j < CornView::kCobsPerPlant; ++j) {
        if (farm_->getCob(i, j)->getOpacity() == 255) return farm_->getCob(i, j);
      }
    }
    return nullptr;
  }
  /// A cob taken from its plant and let go at `to` (moved there first); answers the copy's tag.
  int carry(engine::Vec2 to) {
    engine::Sprite* cob = aCob();
    EXPECT_NE(cob, nullptr);
    if (!cob) return 0;
    int tag = farm_->getNextCopyTag();
    pick(cob);
    EXPECT_EQ(farm_->getDraggedTool(), SownFarm::kHarvest);
    move(to);
    up(to);
    return tag;
  }
};

TEST_F(CornViewTest, TheRakeWipesTheDustWhereItGoesAndThe43rdCheckpointEndsTheRaking) {
  startCorn();
  EXPECT_EQ(effectPlays("Level the soil using this tool.mp3"), 1);
  ASSERT_NE(farm_->getDustPicture(), nullptr);
  EXPECT_FALSE(farm_->getRakeHead()->isVisible());
  engine::Vec2 home = farm_->getRake()->getPosition();
  EXPECT_EQ(home, engine::Vec2(879, 418));
  // The dust lies over the field, drawn into the picture; the sprite it came from is hidden.
  for (engine::Vec2 p : {engine::Vec2{505, 314}, engine::Vec2{783, 348}, engine::Vec2{250, 300}}) {
    EXPECT_EQ(dustAt(p), 255) << p.x << ", " << p.y;
  }

  // Picked where it rests, then moved by half a point: nothing is wiped, but the checkpoint under
  // the head at (783, 358) goes.
  down(home);
  EXPECT_EQ(farm_->getDraggedTool(), SownFarm::kRake);
  EXPECT_EQ(farm_->getArrow()->getPosition(), kParkingPoint);
  EXPECT_TRUE(farm_->getDust()->isActive());
  move(home + engine::Vec2(0.5f, 0));
  EXPECT_EQ(farm_->getCheckpoints().size(), 47u);
  EXPECT_EQ(dustAt({783, 348}), 255);
  EXPECT_EQ(effectPlays("rake clean.mp3"), 1);

  // A real stroke to the next checkpoint clears a band along its way, and only there.
  engine::Vec2 target = farm_->getCheckpoints().front();
  move(headOn(target));
  EXPECT_EQ(dustAt(target + engine::Vec2(0, -10)), 0);
  EXPECT_EQ(dustAt(home + engine::Vec2(-96, -70)), 0);
  EXPECT_EQ(dustAt({250, 300}), 255);

  while (farm_->getCheckpoints().size() > CornView::kCheckpointsLeft) rakeOne();
  ASSERT_EQ(farm_->getCheckpoints().size(), 6u) << "a stroke took the last checkpoints two at once";
  EXPECT_EQ(farm_->getDraggedTool(), SownFarm::kRake);
  EXPECT_EQ(farm_->getPhase(), 1);
  EXPECT_GT(dustLeft(), 1000);  // some dust is still there
  rakeOne();                    // the 43rd
  EXPECT_EQ(farm_->getCheckpoints().size(), 5u);
  EXPECT_EQ(farm_->getDraggedTool(), 0);
  // The rest of the dust goes at once.
  EXPECT_EQ(dustLeft(), 0);
  EXPECT_FALSE(farm_->getDust()->isActive());
  EXPECT_EQ(farm_->getRakeHead()->getPosition(), kParkingPoint);
  h_.runFor(0.35);
  EXPECT_FLOAT_EQ(farm_->getRake()->getPositionX(), 1500);
  EXPECT_EQ(effectPlays("ToolApplyParticle.mp3"), 1);
  // The holes pop a fifth of a second apart; the seed box comes with the last.
  EXPECT_FLOAT_EQ(farm_->getHole(1)->getScale(), 0.0f);
  h_.runFor(0.2 * 11);
  EXPECT_FLOAT_EQ(farm_->getHole(0)->getScale(), 1.0f);
  EXPECT_EQ(farm_->getPhase(), 1);
  h_.runFor(0.35);
  EXPECT_EQ(farm_->getPhase(), 2);
  EXPECT_EQ(effectPlays("Add corn seeds into the holes.mp3"), 1);
  h_.runFor(0.35);
  EXPECT_EQ(farm_->getSeedBox()->getPosition(), engine::Vec2(942, 492));
}

TEST_F(CornViewTest, ARakeLetGoGoesHomeAndTheArrowLoopsAgainWithTheWipedDustStayingWiped) {
  startCorn();
  engine::Vec2 home = farm_->getRake()->getPosition();
  down(home);
  engine::Vec2 target = farm_->getCheckpoints().front();
  move(headOn(target));
  size_t left = farm_->getCheckpoints().size();
  up(headOn(target));
  EXPECT_EQ(farm_->getDraggedTool(), 0);
  EXPECT_FALSE(farm_->getDust()->isActive());
  h_.runFor(0.35);
  EXPECT_EQ(farm_->getRake()->getPosition(), home);
  EXPECT_EQ(farm_->getRakeHead()->getPosition(), home + engine::Vec2(-96, -60));
  h_.runFor(0.5);
  EXPECT_LT(farm_->getArrow()->getPosition().distance(DesignPoint(794, 381)), 200);
  EXPECT_EQ(farm_->getCheckpoints().size(), left);
  EXPECT_EQ(dustAt(target + engine::Vec2(0, -10)), 0);
}

TEST_F(CornViewTest, TheSeedBoxSowsTwelvePlantsOneAFifthOfASecondAndTheCloudsCome) {
  startCorn();
  rakeAll();
  waitForSeeding();
  sow(0, 5);
  for (int i = 0; i < SownFarm::kPlants; ++i) {
    EXPECT_EQ(farm_->getPlant(i)->isVisible(), i <= 5) << i;
  }
  EXPECT_FLOAT_EQ(farm_->getPlant(0)->getScale(), 1.0f);
  EXPECT_EQ(effectPlays("seeds.mp3"), 6);
  EXPECT_TRUE(pictureIs(farm_->getSeedBox(), "CVCornBox2.png"));
  // Let go off target: home, closed, and the hint to the first plant again.
  up({300, 650});
  EXPECT_FALSE(farm_->getSeeds()->isActive());
  h_.runFor(0.35);
  EXPECT_EQ(farm_->getSeedBox()->getPosition(), engine::Vec2(942, 492));
  EXPECT_TRUE(pictureIs(farm_->getSeedBox(), "CVCornBox1.png"));
  EXPECT_FLOAT_EQ(farm_->getSeedBox()->getRotation(), 0.0f);
  sow(6, SownFarm::kPlants - 1);
  EXPECT_EQ(farm_->getDraggedTool(), 0);
  EXPECT_EQ(effectPlays("seeds.mp3"), 12);
  up({300, 650});
  h_.runFor(0.35);
  EXPECT_FLOAT_EQ(farm_->getSeedBox()->getPositionX(), 1500);
  EXPECT_EQ(farm_->getPhase(), 2);
  h_.runFor(1.05);
  EXPECT_EQ(farm_->getPhase(), 3);
  EXPECT_EQ(farm_->getRainCloud(0)->getPositionX(), 241);
  EXPECT_EQ(effectPlays("Tap on all the clouds.mp3"), 1);
}

TEST_F(CornViewTest, EachFreshCloudGrowsThePlantsUnderItOneStageAndTheFourthBringsTheCobs) {
  startCorn();
  rakeAll();
  sowAll();
  struct Stage {
    const char* picture;
    int opacity;
    int sky;
  };
  // The sky darkens with every cloud picked, used ones too; it brightens again as the rain ends.
  const Stage stages[] = {{"CornPlant2.png", 254, 230},
                          {"CornPlant3.png", 253, 180},
                          {"CornPlant4.png", 252, 155},
                          {"CornPlant4.png", 251, -1}};
  auto expectStage = [&](int k) {
    EXPECT_EQ(farm_->getRainCount(), k + 1);
    if (stages[k].sky >= 0) {
      EXPECT_EQ(farm_->getSky()->getOpacity(), stages[k].sky);
    }
    for (int i = 0; i < SownFarm::kPlants; ++i) {
      EXPECT_TRUE(pictureIs(farm_->getPlant(i), stages[k].picture)) << k << ": " << i;
      EXPECT_EQ(farm_->getPlant(i)->getOpacity(), stages[k].opacity) << k << ": " << i;
    }
  };
  // Cloud 0 rains on every plant but plant 3; plants 1 and 2 stand close enough to grow at once.
  rainOver(0, {233, 133});
  EXPECT_EQ(farm_->getPlant(1)->getOpacity(), 254);
  EXPECT_EQ(farm_->getPlant(2)->getOpacity(), 254);
  sweep({381, 610, 627, 799, 874, 862});
  letGo(300);
  EXPECT_EQ(farm_->getPlant(3)->getOpacity(), 255);
  EXPECT_EQ(farm_->getPlant(0)->getOpacity(), 254);
  EXPECT_EQ(effectPlays("plant tap to grow.mp3"), 11);
  // Cloud 0 again: no more rain counted and nothing grows, but each move over an idle plant still
  // plays the growing sound.
  rainOver(0, {233, 233});
  EXPECT_EQ(farm_->getRainCount(), 1);
  EXPECT_EQ(farm_->getPlant(0)->getOpacity(), 254);
  EXPECT_EQ(farm_->getPlant(0)->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(effectPlays("plant tap to grow.mp3"), 13);
  letGo(300);
  // Plant 3 first sees rain from the second fresh cloud, and takes its stage at once.
  rainOver(1, {422});
  EXPECT_TRUE(pictureIs(farm_->getPlant(3), "CornPlant3.png"));
  EXPECT_EQ(farm_->getPlant(3)->getOpacity(), 253);
  sweep(rows());
  letGo(457);
  expectStage(1);
  rainWith(2);
  expectStage(2);
  // The last cloud ends the rain with the last plant it grows.
  rainOver(3, rows());
  expectStage(3);
  up({862, 700});
  // The clouds on their way out cannot be taken back.
  int picks = effectPlays("common pick.mp3");
  pickCloud(2);
  EXPECT_EQ(farm_->getDraggedTool(), 0);
  EXPECT_EQ(effectPlays("common pick.mp3"), picks);
  h_.touchUp(centreOf(farm_->getRainCloud(2)));
  // Every plant bears its seven cobs a moment later, and the rain ends.
  EXPECT_EQ(farm_->getDraggedTool(), 0);
  h_.runFor(1.2);
  for (int i = 0; i < SownFarm::kPlants; ++i) {
    for (int j = 0; j < CornView::kCobsPerPlant; ++j) {
      EXPECT_FLOAT_EQ(farm_->getCob(i, j)->getScale(), 1.0f) << i << ", " << j;
    }
  }
  EXPECT_TRUE(farm_->getCob(0, 0)->isFlippedX());
  EXPECT_FALSE(farm_->getCob(0, 4)->isFlippedX());
  EXPECT_EQ(farm_->getSky()->getOpacity(), 255);
  EXPECT_EQ(farm_->getPhase(), 4);
  EXPECT_EQ(farm_->getBasketFront()->getPosition(), engine::Vec2(902, 171));
  EXPECT_EQ(effectPlays("Put all the corns in the basket.mp3"), 1);
}

// The seed box's hint sets out 50 above the box, as it arrives and after a drop off target.
TEST_F(CornViewTest, TheSeedBoxHintStartsAboveTheBox) {
  startCorn();
  rakeAll();
  HintAnimation* hint = farm_->getHint();
  auto pointerStart = [&] {
    double end = h_.time() + 4.0;
    while (hint->getPointer()->getNumberOfRunningActions() == 0 && h_.time() < end) h_.step();
    engine::Sprite* box = farm_->getSeedBox();
    engine::Vec2 above = farm_->convertToWorldSpace(box->getPosition() + engine::Vec2(0, 50));
    return hint->getPointer()->getPosition().distance(hint->convertToNodeSpace(above));
  };
  hint->getPointer()->stopAllActions();
  EXPECT_LT(pointerStart(), 6.0f) << "as the box arrives";
  EXPECT_EQ(farm_->getPhase(), 2);
  sow(0, 1);
  up({300, 650});
  hint->getPointer()->stopAllActions();
  EXPECT_LT(pointerStart(), 6.0f) << "after a drop";
}

TEST_F(CornViewTest, TheFirstCobHintStartsWhereTheCobIsDrawn) {
  startCorn();
  rakeAll();
  sowAll();
  for (int k = 0; k < SownFarm::kClouds; ++k) rainWith(k);
  up({862, 700});
  while (farm_->getPhase() != 4 && h_.time() < 300) h_.step();
  // The pointer sets out from cob 0 of plant 0 as the farm shows it, not from its place on the
  // plant.
  engine::Sprite* cob = farm_->getCob(0, 0);
  engine::Vec2 drawn = cob->getParent()->convertToWorldSpace(cob->getPosition());
  HintAnimation* hint = farm_->getHint();
  EXPECT_LT(hint->getPointer()->getPosition().distance(hint->convertToNodeSpace(drawn)), 10.0f);
}

TEST_F(CornViewTest, EightyFourCobsFillTheBasketRowByRowAndTheNextButtonPulses) {
  playToHarvest();
  engine::Vec2 basket = farm_->getBasketFront()->getPosition();
  std::vector<int> tags;
  for (int n = 0; n < SownFarm::kPlants * CornView::kCobsPerPlant; ++n) {
    SCOPED_TRACE(n);
    ASSERT_FALSE(log_.contains("Phase DOne"));
    tags.push_back(carry(basket));
    EXPECT_EQ(farm_->getCobsInBasket(), n + 1);
    h_.runFor(0.02);
  }
  EXPECT_EQ(effectPlays("fruit put in basket.mp3"), 84);
  EXPECT_TRUE(log_.contains("Phase DOne"));
  h_.runFor(1.1);
  // Cobs 1 to 9 rest lowest, then rows of ten, a row of twenty and the last twenty-five on top.
  struct Row {
    int first, last;
    float height;
  };
  for (Row row : {Row{1, 9, 140}, Row{10, 19, 160}, Row{20, 29, 180}, Row{30, 39, 200},
                  Row{40, 59, 220}, Row{60, 84, 240}}) {
    for (int cob : {row.first, row.last}) {
      engine::Sprite* copy = farm_->getCopy(tags[cob - 1]);
      ASSERT_NE(copy, nullptr) << cob;
      EXPECT_FLOAT_EQ(copy->getPositionY(), row.height) << cob;
      EXPECT_EQ(copy->getLocalZOrder(), 13) << cob;
      EXPECT_GE(copy->getPositionX(), 845) << cob;
      EXPECT_LE(copy->getPositionX(), 960) << cob;
    }
  }
  h_.runFor(2.0);
  EXPECT_EQ(effectPlays("ViewCmplt_StarParticle.mp3"), 1);
  EXPECT_NE(farm_->getNextButton()->getActionByTag(kScalePulseTag), nullptr);
  expectNothingMissing();
}

TEST_F(CornViewTest, ACobDroppedOutsideFallsAwayAndALastOneDroppedEndsTheFarmWithoutThePulse) {
  playToHarvest();
  int total = SownFarm::kPlants * CornView::kCobsPerPlant;
  int fallen = carry({300, 600});
  EXPECT_EQ(farm_->getDraggedTool(), 0);
  EXPECT_EQ(farm_->getCobsInBasket(), 0);
  for (int n = 1; n < total - 1; ++n) carry(farm_->getBasketFront()->getPosition());
  EXPECT_FALSE(log_.contains("Phase DOne"));
  h_.runFor(2.1);
  EXPECT_FLOAT_EQ(farm_->getCopy(fallen)->getPositionY(), -500);
  EXPECT_EQ(farm_->getCopy(fallen)->getOpacity(), 254);
  carry({300, 600});
  EXPECT_EQ(farm_->getCobsInBasket(), total - 2);
  EXPECT_TRUE(log_.contains("Phase DOne"));
  h_.runFor(3.1);
  EXPECT_EQ(effectPlays("ViewCmplt_StarParticle.mp3"), 1);
  EXPECT_EQ(farm_->getNextButton()->getActionByTag(kScalePulseTag), nullptr);
}

TEST_F(CornViewTest, AmbientCloudsAreGreyedFromTheFirstRainOnEvenWhenSomeHaveGone) {
  startCorn();
  rakeAll();
  sowAll();
  auto ambient = [this] {
    std::vector<engine::Node*> clouds;
    for (int tag = SownFarm::kFirstCloudTag; tag <= farm_->getCloudTag(); ++tag) {
      if (engine::Node* cloud = farm_->getChildByTag(tag)) clouds.push_back(cloud);
    }
    return clouds;
  };
  for (engine::Node* cloud : ambient()) EXPECT_EQ(cloud->getOpacity(), 255);
  int before = farm_->getCloudTag();
  // The first fresh cloud brings an ambient one at once and greys them all.
  rainOver(0, {});
  EXPECT_EQ(farm_->getCloudTag(), before + 1);
  for (engine::Node* cloud : ambient()) EXPECT_EQ(cloud->getOpacity(), 100);
  letGo(300);
  // A minute on, the first clouds have drifted away; the next ones are greyed all the same.
  h_.runFor(60);
  ASSERT_LT(ambient().size(), static_cast<size_t>(farm_->getCloudTag() - SownFarm::kFirstCloudTag));
  rainOver(1, {});
  for (engine::Node* cloud : ambient()) EXPECT_EQ(cloud->getOpacity(), 100);
}

}  // namespace
