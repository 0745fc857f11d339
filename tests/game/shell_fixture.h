#pragma once
// What the shell tests share: the game launched on the harness with the asset pack, the host
// methods the shell calls, the analytics names recorded, and taps on nodes where they are drawn.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/game_application.h"
#include "game/foundation/game_state.h"
#include "game/foundation/google_analytics.h"
#include "platform/engine/director.h"
#include "platform/engine/files.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"
#include "tests/harness/harness.h"

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    savedSearchPaths_ = engine::Files::instance().searchPaths();
    engine::Files::instance().setSearchPaths({ZEN_ASSET_PACK_DIR});
    for (const char* method : {"mainScreenTrue", "mainScreenFalse", "getInstance"}) {
      h_.hostCalls().addMethod("AppActivity", method, "()V");
    }
    h_.hostCalls().addMethod("BrivoActivity", "showInterstitialAd", "()V");
    GoogleAnalytics::setScreenHook([this](const std::string& name) { screens_.push_back(name); });
  }

  void TearDown() override {
    GoogleAnalytics::setScreenHook({});
    engine::Files::instance().setSearchPaths(savedSearchPaths_);
  }

  static engine::Director& director() { return engine::Director::instance(); }

  /// The class of what the running scene shows: its first child's, or the scene's own when it is a
  /// transition or empty.
  static std::string showing() {
    engine::Scene* scene = director().getRunningScene();
    if (!scene) return "none";
    if (scene->isTransition() || scene->getChildren().empty()) return engine::className(scene);
    return engine::className(scene->getChildren().front());
  }

  /// The running screen as `T`, or null.
  template <class T>
  static T* screen() {
    engine::Scene* scene = director().getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<T*>(scene->getChildren().front());
  }

  /// Launches the game and plays its first frame (the splash).
  void launch() {
    ASSERT_TRUE(h_.launch(app_));
    h_.step();
  }

  /// Steps frame by frame until `screenClass` shows, for at most `seconds`; false if it never does.
  bool runUntilShowing(const std::string& screenClass, double seconds) {
    double end = h_.time() + seconds;
    while (showing() != screenClass) {
      if (h_.time() > end) return false;
      h_.step();
    }
    return true;
  }

  /// Where `node` is drawn: its position in world (design) space.
  static engine::Vec2 drawnAt(const engine::Node* node) {
    const engine::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
  }

  void tapNode(const engine::Node* node) { h_.tap(drawnAt(node)); }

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

  harness::Harness h_;
  GameApplication app_;
  std::vector<std::string> screens_;

 private:
  std::vector<std::string> savedSearchPaths_;
};
