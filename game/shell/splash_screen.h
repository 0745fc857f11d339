#pragma once
// The first scene of every launch: the splash picture over the whole window for half a second,
// then the title screen without a transition. It takes no input and makes no sound.

#include "platform/engine/layer.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

class SplashScreen : public engine::Layer {
 public:
  static constexpr const char* kTypeName = "SplashScreen";
  const char* typeName() const override { return kTypeName; }
  /// A new scene holding the splash screen.
  static engine::Scene* createScene();
  ~SplashScreen() override;

  /// The splash picture scaled to fill the window, an invisible "Loading..." line, and the title
  /// screen 0.5 s later.
  bool init() override;
  /// Leaves for the title screen (MainScreen) directly, without a transition.
  void RunMyScene(float dt);
  /// When the setting "isObbLoaded" is true: clears it, stops polling and leaves 0.5 s later.
  /// Nothing schedules this poll.
  void CheckOBB(float dt);

 private:
  engine::Sprite* splash_ = nullptr;
};
