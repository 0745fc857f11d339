// The YES/NO popup every owner builds the same way: its place over the owner, its layout, and the
// answer NO that moves it away before the owner's closing step.

#include "game/foundation/yes_no_popup.h"

#include <gtest/gtest.h>

#include "game/foundation/game_state.h"
#include "game/foundation/scene_replacement.h"
#include "platform/engine/label.h"
#include "platform/engine/layer.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite.h"
#include "tests/game/shell_fixture.h"

namespace {

// The owner is a bare layer on a scene of its own, already running when the popup opens, so
// nothing but the popup can account for what the tests see.
class YesNoPopupTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    launch();
    engine::Scene* scene = engine::Scene::create();
    owner_ = engine::Layer::create();
    scene->addChild(owner_);
    ReplaceScene(scene);
    h_.step();
  }

  engine::Layer* owner_ = nullptr;
};

TEST_F(YesNoPopupTest, OpensOverItsOwnerWithNoOnTheLeftAndYesOnTheRight) {
  EXPECT_FALSE(YesNoPopup::isOpen(owner_));
  YesNoPopup* popup = YesNoPopup::open(owner_, "Do you want to leave?");
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(YesNoPopup::isOpen(owner_));
  EXPECT_EQ(YesNoPopup::of(owner_), popup);
  EXPECT_EQ(popup->getLocalZOrder(), 1010);
  EXPECT_EQ(popup->getTag(), 2373);
  EXPECT_EQ(popup->getQuestion()->getString(), "Do you want to leave?");
  EXPECT_EQ(popup->getQuestion()->getLocalZOrder(), 100);
  EXPECT_EQ(popup->getDimmer()->getPosition(), engine::Vec2(512, 384));
  EXPECT_EQ(popup->getYes()->getPosition(), engine::Vec2(661, 320));
  EXPECT_EQ(popup->getNo()->getPosition(), engine::Vec2(368.24f, 320));
  // Without a real size the overlap check below would say nothing, as two empty boxes hardly meet.
  EXPECT_GT(popup->getYes()->getContentSize().width, 0);
  EXPECT_FALSE(popup->getYes()->getBoundingBox().intersectsRect(popup->getNo()->getBoundingBox()));
}

TEST_F(YesNoPopupTest, NoMovesThePopupAboveTheWindowThenRunsTheOwnersClosingOnce) {
  YesNoPopup* popup = YesNoPopup::open(owner_, "Reset?");
  int closings = 0;
  // The closing step finds the popup already at 1500, above the window, and removes it itself; the
  // popup only moves away.
  popup->closeOnNo([&] {
    ++closings;
    EXPECT_EQ(popup->getPosition(), engine::Vec2(0, 1500));
    owner_->removeChildByTag(YesNoPopup::kTag);
  });
  h_.runFor(0.08);
  // NO takes effect about 0.1 s later: nothing has happened at 0.08 s, and by 0.13 s the popup has
  // moved and the closing has run.
  EXPECT_EQ(closings, 0);
  EXPECT_EQ(popup->getPosition(), engine::Vec2(0, 0));
  h_.runFor(0.05);
  EXPECT_EQ(closings, 1);
  EXPECT_FALSE(YesNoPopup::isOpen(owner_));
  // A further half second would reveal a closing that repeats.
  h_.runFor(0.5);
  EXPECT_EQ(closings, 1);
}

TEST_F(YesNoPopupTest, NullOwnerOpensNothing) {
  // A null owner is an accepted argument to both calls and gives no popup.
  EXPECT_EQ(YesNoPopup::open(nullptr, "?"), nullptr);
  EXPECT_FALSE(YesNoPopup::isOpen(nullptr));
}

}  // namespace
