/*
 * Drives a menu with one image item through simulated touches in a running scene. SetUp also
 * registers a second touch listener behind the menu, so a test can tell whether the menu kept a
 * touch or let it through. The item shows its selected image while pressed, and a release inside
 * it runs the callback that counts presses.
 */
#include <gtest/gtest.h>

#include "platform/engine/event_listener.h"
#include "platform/engine/menu.h"
#include "platform/engine/scene.h"
#include "platform/engine/texture_cache.h"
#include "tests/harness/harness.h"
#include "tests/platform/drawing_fixtures.h"

using engine::Menu;
using engine::MenuItemImage;

namespace {

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pictures_.write("up.png", 100, 50, drawing_test::kRed);
    pictures_.write("down.png", 100, 50, drawing_test::kBlue);
    scene_ = engine::Scene::create();
    below_ = engine::EventListenerTouchOneByOne::create();
    // Counts the touch and claims it, since the raised count is above 0.
    below_->onTouchBegan = [this](engine::Touch*, engine::Event*) { return ++belowTouches > 0; };
    engine::Director::instance().getEventDispatcher().addEventListenerWithFixedPriority(below_, 1);
    item_ = MenuItemImage::create("up.png", "down.png", [this](engine::Ref*) { ++pressed; });
    Menu* menu = Menu::createWithItem(item_);
    // With the menu at the origin, the item's position is also its position in the world.
    menu->setPosition(0, 0);
    item_->setPosition(200, 100);  // covers (150..250, 75..125)
    scene_->addChild(menu);
    engine::Director::instance().runWithScene(scene_.get());
    harness_.step();
  }
  void TearDown() override { engine::TextureCache::instance().removeAllTextures(); }
  // Members are destroyed in reverse order, so the scene is released before the pictures and the
  // harness.
  harness::Harness harness_;
  drawing_test::PictureFolder pictures_;
  engine::RefPtr<engine::Scene> scene_;
  engine::EventListenerTouchOneByOne* below_ = nullptr;
  MenuItemImage* item_ = nullptr;
  int pressed = 0;
  int belowTouches = 0;
};

TEST_F(MenuTest, ReleaseInsideRunsTheCallbackAndSwallowsTheTouch) {
  harness_.touchDown({160, 80});
  EXPECT_TRUE(item_->isSelected());
  EXPECT_TRUE(item_->getSelectedImage()->isVisible());
  EXPECT_FALSE(item_->getNormalImage()->isVisible());
  harness_.touchUp({170, 90});
  EXPECT_EQ(pressed, 1);
  EXPECT_FALSE(item_->isSelected());
  EXPECT_TRUE(item_->getNormalImage()->isVisible());
  EXPECT_EQ(belowTouches, 0);
}

TEST_F(MenuTest, ReleaseOutsideOrMissDoesNothing) {
  harness_.touchDown({160, 80});
  harness_.touchMove({400, 400});
  EXPECT_FALSE(item_->isSelected());
  harness_.touchUp({400, 400});
  EXPECT_EQ(pressed, 0);
  harness_.tap({10, 10});
  EXPECT_EQ(pressed, 0);
  // The press that began on the item was swallowed though it ended outside; the tap at (10, 10)
  // alone gets through.
  EXPECT_EQ(belowTouches, 1);
}

}  // namespace
