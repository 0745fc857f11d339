#pragma once
// A loading screen: a pulsing picture, the bouncing letters of "LOADING.." and a bar that fills in
// 2 s, then, 3.2 s after it opens, the screen that matches the state of the contest (the current
// race of a sports round, the chosen farm or the alphabet lesson, or else character selection or
// the level map). No flow of the game opens it.

#include <array>
#include <string>

#include "game/foundation/screen_layer.h"

namespace engine {
class ProgressTimer;
class Sprite;
}  // namespace engine

class LoadingScene : public ScreenLayer {
 public:
  static constexpr const char* kTypeName = "LoadingScene";
  const char* typeName() const override { return kTypeName; }
  static constexpr const char* kAnalyticsName = "Plumorix : LoadingScene";
  static constexpr int kLetters = 9;
  /// Seconds from opening to Redirect.
  static constexpr float kRedirectSeconds = 3.2f;

  /// A new scene holding a new loading screen.
  static engine::Scene* createScene();
  bool init() override;

  /// The class name of the screen that matches the contest's state ("RunningView", "Level_Screen",
  /// ...), or empty when no row leads anywhere and the screen stays.
  static std::string NextScreen();
  /// Opens NextScreen through the 1.0 s round fade; stays when there is none, or when it is a
  /// scene that no folder has registered (logged).
  void Redirect();
  /// Starts the endless bounce on the next letter; after the last letter it does nothing.
  void TextEffect();
  /// The screen has no controls to show or hide and no phases: these do nothing.
  void ShowUI() {}
  void HideUI() {}
  void CompletePhase() {}

  engine::ProgressTimer* getProgress() const { return progress_; }

 protected:
  std::string tapSoundFile() const override { return kSpacedOtherButtonSound; }

 private:
  engine::Sprite* background_ = nullptr;
  engine::Sprite* remote_ = nullptr;
  engine::Sprite* shadow_ = nullptr;
  std::array<engine::Sprite*, kLetters> letters_{};
  engine::Sprite* progressFrame_ = nullptr;
  engine::ProgressTimer* progress_ = nullptr;
  engine::Sprite* caption_ = nullptr;
  int letterCount_ = 0;
};
