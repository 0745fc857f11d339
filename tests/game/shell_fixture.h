#pragma once
// What the shell tests share: the harness with the asset pack and the host methods the shell
// calls, taps on nodes where they are drawn, and counts of what the player and the host observe.
// ShellTest launches the whole game and records the analytics names; the screen tests that build
// one screen by itself set up what start-up would (ScreenTest, screen_fixture.h).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/game_application.h"
#include "game/foundation/game_state.h"
#include "game/foundation/google_analytics.h"
#include "game/shell/level_screen.h"
#include "game/shell/splash_screen.h"
#include "platform/engine/director.h"
#include "platform/engine/files.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite.h"
#include "platform/engine/texture_cache.h"
#include "platform/engine/transition_fade.h"
#include "tests/harness/harness.h"

class ShellHarnessTest : public ::testing::Test {
 protected:
  ShellHarnessTest() {
    engine::Files::instance().setSearchPaths({ZEN_ASSET_PACK_DIR});
    h_.answerShellHostMethods();
  }

  static engine::Director& director() { return engine::Director::instance(); }

  /// The class of what the running scene shows (see harness::Harness::showing).
  static std::string showing() { return harness::Harness::showing(); }

  /// The running screen (the scene's first child) as `T`, or null.
  template <class T>
  static T* screen() {
    engine::Scene* scene = director().getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<T*>(scene->getChildren().front());
  }

  /// Where `node` is drawn: its position in world (design) space.
  static engine::Vec2 drawnAt(const engine::Node* node) {
    const engine::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
  }

  void tapNode(const engine::Node* node) { h_.tap(drawnAt(node)); }

  /// Whether `sprite` shows the picture `file`.
  static bool shows(const engine::Sprite* sprite, const std::string& file) {
    return sprite->getTexture() == engine::TextureCache::instance().addImage(file);
  }

  /// How many calls of the host method `method` were made.
  int hostCallCount(const std::string& method) {
    int count = 0;
    for (const auto& call : h_.hostCalls().calls()) count += call.methodName == method;
    return count;
  }

  /// How many times `file` was played as an effect.
  int effectPlays(const std::string& file) {
    int count = 0;
    for (const auto& event : h_.audio().events())
      count += event.kind == "play" && event.file == file;
    return count;
  }

  /// Runs to just before game time `at` and just after it, checking that `count()` goes up by
  /// one there and not before.
  template <class Count>
  void expectOneMoreAt(double at, Count count) {
    int before = count();
    h_.runUntil(at - 0.02);
    EXPECT_EQ(count(), before) << "just before " << at << " s";
    h_.runUntil(at + 0.02);
    EXPECT_EQ(count(), before + 1) << "just after " << at << " s";
  }

  /// Checks the way back to the map once a level is left: the interstitial ad asked for at game
  /// time `adAt`, then a 0.1 s fade that brings the map in.
  void expectAdThenFadeToMap(double adAt) {
    expectOneMoreAt(adAt, [this] { return hostCallCount("showInterstitialAd"); });
    auto* fade = dynamic_cast<engine::TransitionFade*>(director().getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.1f);
    h_.runFor(0.2);
    EXPECT_NE(screen<Level_Screen>(), nullptr);
  }

  harness::Harness h_;
};

class ShellTest : public ShellHarnessTest {
 protected:
  void SetUp() override {
    GoogleAnalytics::setScreenHook([this](const std::string& name) { screens_.push_back(name); });
  }

  /// Launches the game and plays its first frame (the splash).
  void launch() {
    ASSERT_TRUE(h_.launch(app_));
    h_.step();
  }

  /// Steps until `screenClass` shows, for at most `seconds`; false if it never does.
  bool runUntilShowing(const std::string& screenClass, double seconds) {
    return h_.runUntilShowing(screenClass, seconds);
  }

  GameApplication app_{&SplashScreen::createScene};
  std::vector<std::string> screens_;
};
