#pragma once
// What the level map, level-exit overlay and prize wheel tests share: the harness with the asset
// pack, the start-up's layout values, host methods that exist, and small observers.

#include <gtest/gtest.h>

#include <string>

#include "game/foundation/game_state.h"
#include "game/foundation/scene_replacement.h"
#include "platform/engine/director.h"
#include "platform/engine/files.h"
#include "platform/engine/node.h"
#include "platform/engine/sprite.h"
#include "platform/engine/texture_cache.h"
#include "platform/engine/view.h"
#include "tests/harness/harness.h"

class Shell2Test : public ::testing::Test {
 protected:
  Shell2Test() {
    ResetGameState();
    engine::Files::instance().setSearchPaths({ZEN_ASSET_PACK_DIR});
    // What start-up sets before any screen is built.
    isIphone5 = true;
    I5_Width = 127;
    director().getView()->setDesignResolutionSize(1024, 768, engine::ResolutionPolicy::ExactFit);
    director().setSceneReplacer(ReplaceScene);
    h.hostCalls().addMethod("BrivoActivity", "showInterstitialAd", "()V");
    h.hostCalls().addMethod("AppActivity", "mainScreenFalse", "()V");
    h.hostCalls().addMethod("AppActivity", "mainScreenTrue", "()V");
  }
  ~Shell2Test() override { engine::Files::instance().setSearchPaths({}); }

  static engine::Director& director() { return engine::Director::instance(); }

  /// Where `node` sits on the screen (its position carried into world space).
  static engine::Vec2 worldOf(const engine::Node* node) {
    return node->getParent()->convertToWorldSpace(node->getPosition());
  }

  void tapOn(const engine::Node* node) { h.tap(worldOf(node)); }

  /// The first layer of the running scene as `T`, or null.
  template <class T>
  static T* runningScreen() {
    engine::Scene* scene = director().getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<T*>(scene->getChildren().front());
  }

  int plays(const std::string& file) {
    int count = 0;
    for (const auto& event : h.audio().events()) {
      if (event.kind == "play" && event.file == file) ++count;
    }
    return count;
  }

  int hostCallsTo(const std::string& method) {
    int count = 0;
    for (const auto& call : h.hostCalls().calls()) {
      if (call.methodName == method) ++count;
    }
    return count;
  }

  static bool shows(const engine::Sprite* sprite, const std::string& file) {
    return sprite->getTexture() == engine::TextureCache::instance().addImage(file);
  }

  harness::Harness h;
};
