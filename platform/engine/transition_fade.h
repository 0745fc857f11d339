#pragma once
// The plain fade: the outgoing scene fades to a colour over the first half, the incoming scene
// fades in from it over the second half.

#include "platform/engine/transition_scene.h"

namespace engine {

class TransitionFade : public TransitionScene {
 public:
  /// A fade of `duration` seconds to `scene` through `color`; null as TransitionScene::create.
  static TransitionFade* create(float duration, Scene* scene, Color3B color = Color3B::black());
  bool initWithDuration(float duration, Scene* scene) override;
  bool initWithDuration(float duration, Scene* scene, Color3B color);

  /// How much of the colour covers the window now (0..1).
  float getCoverage() const { return coverage_; }

  void onEnter() override;
  /// Advances the fade; swaps at half the duration and finishes at the end.
  void update(float dt) override;
  void visit(Renderer* renderer, const AffineTransform& parentToWorld,
             float parentOpacity) override;

 private:
  Color3B color_;
  double elapsed_ = 0;
  float coverage_ = 0;
};

}  // namespace engine
