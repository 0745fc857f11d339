#pragma once
// The plain fade: the outgoing scene fades to a colour over the first half, the incoming scene
// fades in from it over the second half. On the frame thread, like every node.

#include "platform/engine/transition_scene.h"

namespace engine {

class TransitionFade : public TransitionScene {
 public:
  /// A fade of `duration` seconds to `scene` (retained) through `color`, autoreleased; null as
  /// TransitionScene::create.
  static TransitionFade* create(float duration, Scene* scene, Color3B color = Color3B::black());
  /// A fade through black; false as TransitionScene::initWithDuration.
  bool initWithDuration(float duration, Scene* scene) override;
  /// What create() calls; false as TransitionScene::initWithDuration.
  bool initWithDuration(float duration, Scene* scene, Color3B color);

  /// How much of the colour covers the window now (0..1).
  float getCoverage() const { return coverage_; }

  /// Starts the fade as TransitionScene::onEnter does, the colour not yet covering anything.
  void onEnter() override;
  /// Advances the fade; swaps at half the duration and finishes at the end.
  void update(float dt) override;
  /// Draws the scene shown, then the colour over it at the current coverage.
  void visit(Renderer* renderer, const AffineTransform& parentToWorld,
             float parentOpacity) override;

 private:
  Color3B color_;
  double elapsed_ = 0;
  float coverage_ = 0;
};

}  // namespace engine
