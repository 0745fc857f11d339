#pragma once
// The scene transition of most scene changes: a window-centred picture ("RoundFade.png", black
// with a round hole) shrinks from 17 times its size to its own over half the duration, the scenes
// swap, and it grows back over the second half. No touch or key reaches either scene meanwhile.
// Hand it to ReplaceScene as the new scene.

#include "platform/engine/color.h"
#include "platform/engine/transition_scene.h"

class RoundFadeTransition : public engine::TransitionScene {
 public:
  /// The tag of the picture while the transition runs.
  static constexpr int kPictureTag = static_cast<int>(0xFADEFADEu);

  /// A transition of `duration` seconds to `scene`; null when it cannot be set up (no scene, a
  /// scene already running, a negative duration).
  static RoundFadeTransition* create(float duration, engine::Scene* scene);
  /// The same with a colour, which is stored (alpha 0) but not drawn.
  static RoundFadeTransition* create(float duration, engine::Scene* scene, engine::Color3B color);
  bool initWithDuration(float duration, engine::Scene* scene, engine::Color3B color);
  bool initWithDuration(float duration, engine::Scene* scene) override;

  const engine::Color4B& getColor() const { return color_; }

  void onEnter() override;
  void onExit() override;

 private:
  engine::Color4B color_{0, 0, 0, 0};
};
