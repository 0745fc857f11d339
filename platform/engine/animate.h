#pragma once
// Plays a frame animation on a sprite: each frame's picture is shown at its time.

#include "platform/engine/action.h"
#include "platform/engine/animation.h"

namespace engine {

class Sprite;

class Animate : public ActionInterval {
 public:
  /// Plays `animation` (retained) on the target sprite over the animation's duration; null
  /// without an animation.
  static Animate* create(Animation* animation);
  bool init(Animation* animation);
  Animate* clone() const override;
  /// The animation it plays, owned by the action.
  Animation* getAnimation() const { return animation_.get(); }

  void startWithTarget(Node* target) override;
  /// Shows the frame due at `progress`; the last frame from the final frame's time on.
  void update(float progress) override;
  /// Puts the original picture back when the animation asks for it; else the last frame stays.
  void stop() override;

 private:
  RefPtr<Animation> animation_;
  RefPtr<Texture> original_;
  Rect originalRect_;
  long shown_ = -1;
};

}  // namespace engine
