/*
 * Drives the button layer inside a launched game. The fixture puts it above a screen that counts
 * its own touches, and the tests feed it host entry points, a PNG on disk and simulated taps. The
 * button shows once the host has enabled it and the picture file exists, whichever comes first. A
 * tap that reached it is read back from the recorded host calls, so the host methods are
 * registered before the layer is created.
 */
#include "game/foundation/more_app_btn_common.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/foundation/game_application.h"
#include "game/foundation/game_state.h"
#include "game/foundation/host_entry.h"
#include "game/shell/splash_screen.h"
#include "platform/engine/event_listener.h"
#include "platform/engine/layer.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite.h"
#include "tests/harness/harness.h"

namespace {

engine::Director& director() {
  return engine::Director::instance();
}

// Writes a `width` x `height` white PNG at `path`.
void writePicture(const std::string& path, int width, int height) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  // A fatal assertion returns from this helper only; the calling test goes on.
  ASSERT_NE(surface, nullptr);
  // With all four channels at 0xff the fill is opaque white whatever the channel order.
  SDL_FillRect(surface, nullptr, 0xffffffff);
  EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
  SDL_FreeSurface(surface);
}

class MoreAppButton : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's directory.
    dir_ = std::filesystem::temp_directory_path() / ("zen_more_apps_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    picture_ = (dir_ / "more.png").string();
    // A method the host lacks leaves no recorded call, so both are added before anything can call
    // them.
    h_.hostCalls().addMethod("AppActivity", "mainScreenFalse", "()V");
    h_.hostCalls().addMethod("AppActivity", "MoreAppBTNOnClickListenerF", "()V");
    ASSERT_TRUE(h_.launch(app_));
    h_.step();
    // A scene of its own, which stays while the game would go on from its first scene.
    scene_ = engine::Scene::create();
    director().replaceScene(scene_);
    // The scene change takes effect in a frame; after this step the children below join a running
    // scene.
    h_.step();

    // The screen below the button, counting the touches it hears.
    engine::Layer* screen = engine::Layer::create();
    scene_->addChild(screen, 0);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // The screen lies below the button, so its count shows whether the button lets a touch
    // through. Only the start of a touch is counted, which makes one tap count once.
    listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
      ++screenTouches_;
      return true;
    };
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, screen);

    button_ = MoreAppBTNCommon::create();
    scene_->addChild(button_, 100);
    button_->imgMoreAppBTN->setPosition(500, 400);
  }

  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Counts over the whole test, so expected values add up from tap to tap.
  int taps() {
    int count = 0;
    for (const auto& call : h_.hostCalls().calls()) {
      if (call.methodName == "MoreAppBTNOnClickListenerF") ++count;
    }
    return count;
  }

  // Declared first, so it is built before app_ and destroyed after it.
  harness::Harness h_;
  GameApplication app_{&SplashScreen::createScene};
  std::filesystem::path dir_;
  std::string picture_;
  engine::Scene* scene_ = nullptr;
  MoreAppBTNCommon* button_ = nullptr;
  int screenTouches_ = 0;
};

TEST_F(MoreAppButton, StartsHiddenAndTellsTheHostTheTitleScreenIsNotShowing) {
  ASSERT_EQ(h_.hostCalls().calls().size(), 1u);
  EXPECT_EQ(h_.hostCalls().calls()[0].className, "AppActivity");
  EXPECT_EQ(h_.hostCalls().calls()[0].methodName, "mainScreenFalse");
  EXPECT_FALSE(button_->imgMoreAppBTN->isVisible());
  EXPECT_EQ(button_->imgMoreAppBTN->getLocalZOrder(), 20);
  EXPECT_FLOAT_EQ(button_->imgMoreAppBTN->getContentSize().width, 0.0f);
}

TEST_F(MoreAppButton, ShowsThePictureTheFrameAfterItsFileExists) {
  HostEntry::isMoreAppShowFromService(true);
  HostEntry::getMorePath(picture_);
  h_.stepFrames(5);
  EXPECT_FALSE(button_->imgMoreAppBTN->isVisible());
  // Without a picture the button has no size: a tap at its place does nothing.
  h_.tap({500, 400});
  EXPECT_EQ(taps(), 0);
  EXPECT_EQ(screenTouches_, 1);

  writePicture(picture_, 120, 60);
  // One frame is enough, so a hidden button has to go on looking for its file after the path has
  // arrived.
  h_.step();
  EXPECT_TRUE(button_->imgMoreAppBTN->isVisible());
  EXPECT_FLOAT_EQ(button_->imgMoreAppBTN->getContentSize().width, 120.0f);
  EXPECT_FLOAT_EQ(button_->imgMoreAppBTN->getContentSize().height, 60.0f);

  engine::LogCapture log;
  h_.tap({540, 420});
  EXPECT_EQ(taps(), 1);
  EXPECT_EQ(log.count("imgMoreAppBTN Touch"), 1);
  EXPECT_TRUE(log.contains("540.000000,420.000000"));
  EXPECT_EQ(screenTouches_, 2);  // the screen below still hears it

  // Off the picture, only the screen's count moves.
  h_.tap({100, 100});
  EXPECT_EQ(taps(), 1);
  EXPECT_EQ(screenTouches_, 3);
  // Left of the button's position, where the earlier hit was to the right: the 120-wide picture
  // has to reach both sides of x = 500.
  h_.tap({460, 400});
  EXPECT_EQ(taps(), 2);
}

// The other order of the two conditions: file and path are there first, and the host's flag alone
// holds the button back.
TEST_F(MoreAppButton, WaitsForTheHostToEnableIt) {
  writePicture(picture_, 120, 60);
  HostEntry::getMorePath(picture_);
  h_.stepFrames(3);
  EXPECT_FALSE(button_->imgMoreAppBTN->isVisible());
  HostEntry::isMoreAppShowFromService(true);
  h_.step();
  EXPECT_TRUE(button_->imgMoreAppBTN->isVisible());
}

TEST_F(MoreAppButton, TouchMethodSwitchesTouchesOffForItsDelay) {
  writePicture(picture_, 120, 60);
  HostEntry::isMoreAppShowFromService(true);
  HostEntry::getMorePath(picture_);
  h_.step();
  ASSERT_TRUE(button_->imgMoreAppBTN->isVisible());

  // The first call would switch touches on at 1.0 s; the second, made at 0.5 s, moves that to 1.5
  // s. The tap at about 1.2 s is therefore ignored and the one at about 1.6 s counts.
  button_->Touch_Method(1.0f);
  h_.runFor(0.5);
  button_->Touch_Method(1.0f);  // replaces the pending switch-on
  h_.runFor(0.7);
  h_.tap({500, 400});
  EXPECT_EQ(taps(), 0);
  h_.runFor(0.4);
  h_.tap({500, 400});
  EXPECT_EQ(taps(), 1);

  // Unlike Touch_Method, this sets no delay: touches stay off until EnableTouch.
  button_->DisableTouch();
  h_.tap({500, 400});
  EXPECT_EQ(taps(), 1);
  button_->EnableTouch();
  h_.tap({500, 400});
  EXPECT_EQ(taps(), 2);
}

TEST(MoreAppButtonScene, HoldsAButtonLayer) {
  harness::Harness h;
  engine::Scene* scene = MoreAppBTNCommon::createScene();
  ASSERT_EQ(scene->getChildrenCount(), 1u);
  EXPECT_NE(dynamic_cast<MoreAppBTNCommon*>(scene->getChildren()[0]), nullptr);
}

}  // namespace
