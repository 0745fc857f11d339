// The farm activity that every farm is built on, seen on the apple farm: the card and the inert
// farm under it, the Next button's hand-over to the lesson at any moment, the pick, move and drop
// protocol, the UI hidden while a tool is held, and the clouds.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/activities/teacher_in_the_school.h"
#include "game/foundation/hint_animation.h"
#include "game/foundation/yes_no_popup.h"
#include "game/shell/setting_panel.h"
#include "platform/engine/touch.h"
#include "tests/game/activities_apple_fixture.h"

namespace {

const std::vector<std::string> kFarmVoices = {
    "Dig in the soil using the digger.mp3",          "Plant the apple tree.mp3",
    "Now fill in the soil around the plant.mp3",     "Water the plant.mp3",
    "Add some apple fertilizer around the tree.mp3", "Now put all the apple into the basket.mp3"};

class FarmActivityTest : public AppleFarmTest {
 protected:
  int farmVoices() {
    int count = 0;
    for (const std::string& voice : kFarmVoices) count += effectPlays(voice);
    return count;
  }
  int clouds() const {
    int count = 0;
    for (engine::Node* child : farm_->getChildren()) {
      auto* sprite = dynamic_cast<engine::Sprite*>(child);
      count += sprite && shows(sprite, "CommonCloud.png");
    }
    return count;
  }
  bool uiShown() const {
    return farm_->getNextButton()->isVisible() && farm_->getSettingPanel()->isVisible();
  }
  bool uiHidden() const {
    return !farm_->getNextButton()->isVisible() && !farm_->getSettingPanel()->isVisible();
  }
};

TEST_F(FarmActivityTest, TheFarmWaitsUnderItsCardAndStartsWhenItCloses) {
  openFarm();
  EXPECT_EQ(WhichIntroduction, 15);
  EXPECT_EQ(h_.audio().music(), "2.Teacher In the School.mp3");
  EXPECT_FLOAT_EQ(farm_->getScaleX(), 0.8f);
  EXPECT_EQ(farm_->getPhase(), 0);
  EXPECT_EQ(farm_->getSpade()->getPosition(), DesignPoint(1825, 540));

  // The card takes every touch: neither the Next button nor the spot where the spade will be.
  h_.runFor(3.0);
  tapNode(farm_->getNextButton());
  down(DesignPoint(825, 540));
  up(DesignPoint(825, 540));
  EXPECT_EQ(farm_->getDraggedTool(), 0);
  EXPECT_EQ(effectPlays("Other button.mp3"), 0);

  tapNode(farm_->getIntroduction()->getSkip());
  h_.runFor(0.9);
  EXPECT_EQ(farm_->getPhase(), 0);  // the spade is still sliding in
  h_.runFor(0.6);
  EXPECT_EQ(farm_->getPhase(), 1);
  EXPECT_EQ(farm_->getSpade()->getPosition(), DesignPoint(825, 540));
  EXPECT_EQ(effectPlays("Dig in the soil using the digger.mp3"), 1);
  h_.runFor(1.1);  // the first hint waits a second, then runs from the spade to the bed
  EXPECT_LT(
      farm_->getHint()->getPointer()->getPosition().distance(farm_->getSpade()->getPosition()), 30);
  EXPECT_EQ(farm_->getHint()->getPointer()->getOpacity(), 255);
}

TEST_F(FarmActivityTest, TheCardStartsOnlyTheFarmThatWasChosen) {
  for (int choice : {0, 2, 3, 4}) {
    SCOPED_TRACE(choice);
    openFarm();
    WhichSubLevel[3] = choice;
    skip(farm_->getIntroduction());
    h_.runFor(1.0);
    EXPECT_EQ(farm_->getPhase(), 0);
    EXPECT_EQ(farm_->getSpade()->getPosition(), DesignPoint(1825, 540));
  }
}

TEST_F(FarmActivityTest, NextHandsOverToTheLessonHalfASecondLaterWhateverIsGoingOn) {
  struct Moment {
    const char* name;
    std::function<void()> reach;
  };
  const std::vector<Moment> moments = {
      {"at the start", [] {}},
      // The spade has just hit the bed: the UI is hidden, and its tap still counts.
      {"with the UI hidden",
       [this] {
         pick(farm_->getSpade());
         move(cornerOn(farm_->getSpade(), farm_->getBed()->getPosition()));
         up(cornerOn(farm_->getSpade(), farm_->getBed()->getPosition()));
         ASSERT_FALSE(farm_->getNextButton()->isVisible());
       }},
      // The third dump is under way: the sapling and the planting voice would follow.
      {"with steps pending",
       [this] {
         for (int i = 0; i < 2; ++i) {
           digOnce();
           dumpOnce();
         }
         digOnce();
         pick(farm_->getSpade());
         move(cornerOn(farm_->getSpade(), farm_->getPile(1)->getPosition()));
         up(cornerOn(farm_->getSpade(), farm_->getPile(1)->getPosition()));
         h_.runFor(0.1);
       }},
  };
  for (const Moment& moment : moments) {
    SCOPED_TRACE(moment.name);
    startFarm();
    moment.reach();
    int taps = effectPlays("Other button.mp3");
    int voices = farmVoices();
    tapNode(farm_->getNextButton());
    // The windmill, the trees and the passing clouds move on until the lesson comes.
    std::vector<std::string> pictures = {"AppleBGTree1.png", "AppleBGTree2.png", "AppleBGTree3.png",
                                         "CommonCloud.png"};
    for (int i = 1; i <= 5; ++i)
      pictures.push_back("ApplewindmilBaseFan_" + std::to_string(i) + ".png");
    int scenery = 0;
    for (engine::Node* child : farm_->getChildren()) {
      auto* sprite = dynamic_cast<engine::Sprite*>(child);
      if (!sprite) continue;
      for (const std::string& picture : pictures) {
        if (!pictureIs(sprite, picture)) continue;
        ++scenery;
        EXPECT_GT(sprite->getNumberOfRunningActions(), 0u) << picture;
      }
    }
    EXPECT_GE(scenery, 5);
    EXPECT_EQ(effectPlays("Other button.mp3"), taps + 1);
    EXPECT_FALSE(farm_->isTouchEnabled());
    EXPECT_FALSE(farm_->isScheduled("createCloud"));  // no more clouds come
    h_.runFor(0.45);
    EXPECT_EQ(WhichSubLevel[3], 1);
    EXPECT_EQ(showing(), "AppleView");
    h_.runFor(0.1);
    EXPECT_EQ(WhichSubLevel[3], 4);
    EXPECT_TRUE(director().getRunningScene()->isTransition());
    h_.runFor(1.2);
    EXPECT_EQ(showing(), "TeacherInTheSchool");
    h_.runFor(15.0);
    // Nothing of the farm goes on behind the lesson.
    EXPECT_EQ(farmVoices(), voices);
    EXPECT_EQ(effectPlays("Plant the apple tree.mp3"), 0);
  }
}

TEST_F(FarmActivityTest, AToolLetGoOffTargetGoesHomeAndShowsItsHintAgain) {
  startFarm();
  engine::Vec2 home = farm_->getSpade()->getPosition();
  for (int time = 0; time < 2; ++time) {
    SCOPED_TRACE(time);
    pick(farm_->getSpade());
    EXPECT_EQ(farm_->getDraggedTool(), AppleView::kSpade);
    EXPECT_EQ(effectPlays("common pick.mp3"), time + 1);
    EXPECT_TRUE(uiHidden());
    move({760, 660});
    EXPECT_EQ(farm_->getSpade()->getPosition(), engine::Vec2(760, 660));
    up({760, 660});
    EXPECT_EQ(farm_->getDraggedTool(), 0);
    EXPECT_TRUE(uiShown());
    h_.runFor(0.32);
    EXPECT_EQ(farm_->getSpade()->getPosition(), home);
    EXPECT_LT(farm_->getHint()->getPointer()->getPosition().distance(home), 30);
  }
  EXPECT_EQ(farm_->getDigCount(), 0);
  EXPECT_TRUE(pictureIs(farm_->getBed(), "AppleMudTakeOutProcess1.png"));
}

TEST_F(FarmActivityTest, ATouchTheSystemTakesAwayDropsTheHeldTool) {
  startFarm();
  engine::Vec2 home = farm_->getSpade()->getPosition();
  pick(farm_->getSpade());
  move({760, 660});
  director().getEventDispatcher().touchCancelled();
  EXPECT_EQ(farm_->getDraggedTool(), 0);
  EXPECT_TRUE(uiShown());
  h_.runFor(0.32);
  EXPECT_EQ(farm_->getSpade()->getPosition(), home);
  // The next touch picks the spade as the first did.
  pick(farm_->getSpade());
  EXPECT_EQ(farm_->getDraggedTool(), AppleView::kSpade);
}

TEST_F(FarmActivityTest, AToolStillMovingCannotBePicked) {
  startFarm();
  pick(farm_->getSpade());
  move(cornerOn(farm_->getSpade(), farm_->getBed()->getPosition()));
  up(cornerOn(farm_->getSpade(), farm_->getBed()->getPosition()));
  h_.runFor(0.2);
  pick(farm_->getSpade());
  EXPECT_EQ(farm_->getDraggedTool(), 0);
  EXPECT_EQ(effectPlays("common pick.mp3"), 1);
  h_.touchUp(centreOf(farm_->getSpade()));
  h_.runFor(1.2);
  EXPECT_EQ(farm_->getDigCount(), 1);
}

TEST_F(FarmActivityTest, AHeldToolFollowsOnlyTheTouchThatPickedIt) {
  startFarm();
  pick(farm_->getSpade());
  engine::Vec2 held = farm_->getSpade()->getPosition();
  // Another finger over the bed, and lifted: the spade neither digs nor drops.
  auto* other = engine::createAutoreleased<engine::Touch>();
  engine::Vec2 overBed = at(cornerOn(farm_->getSpade(), farm_->getBed()->getPosition()));
  other->begin(1, overBed, director().convertToUI(overBed));
  EXPECT_TRUE(farm_->onTouchBegan(other, nullptr));
  farm_->onTouchMoved(other, nullptr);
  farm_->onTouchEnded(other, nullptr);
  EXPECT_EQ(farm_->getSpade()->getPosition(), held);
  EXPECT_EQ(farm_->getDraggedTool(), AppleView::kSpade);
  EXPECT_EQ(farm_->getDigCount(), 0);
  // The picking finger still digs.
  move(cornerOn(farm_->getSpade(), farm_->getBed()->getPosition()));
  up(cornerOn(farm_->getSpade(), farm_->getBed()->getPosition()));
  h_.runFor(0.6);
  EXPECT_EQ(farm_->getDigCount(), 1);
}

TEST_F(FarmActivityTest, TheLevelExitButtonDoesNothingWhileTheUIIsHidden) {
  startFarm();
  SettingPanel* panel = farm_->getSettingPanel();
  pick(farm_->getSpade());
  move(cornerOn(farm_->getSpade(), farm_->getBed()->getPosition()));
  up(cornerOn(farm_->getSpade(), farm_->getBed()->getPosition()));
  ASSERT_TRUE(uiHidden());
  tapNode(panel->getLevelButton());
  EXPECT_EQ(YesNoPopup::of(panel), nullptr);
  EXPECT_FALSE(farm_->isPaused());
  // The dig step brings the UI back, and with it the button.
  h_.runFor(0.6);
  ASSERT_TRUE(uiShown());
  tapNode(panel->getLevelButton());
  EXPECT_NE(YesNoPopup::of(panel), nullptr);
  EXPECT_TRUE(farm_->isPaused());
}

TEST_F(FarmActivityTest, CloudsKeepDriftingAcrossTheSky) {
  openFarm();
  EXPECT_EQ(clouds(), 1);
  h_.runFor(15.1);
  int later = clouds();
  EXPECT_GE(later, 2);
  EXPECT_LE(later, 4);
}

}  // namespace
