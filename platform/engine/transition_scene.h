#pragma once
// The base of scene transitions. A transition is a scene that shows the outgoing scene and then
// the incoming one, with input switched off meanwhile, and then hands the incoming scene over.
//
// Lifecycle, as the director drives it:
// - init: the incoming scene and the outgoing one (the running scene, or a fresh empty scene
//   entered at once when none runs) are retained.
// - onEnter: input dispatch goes off, the outgoing scene is told its exit starts
//   (onExitTransitionDidStart) and the incoming scene is entered (onEnter), so its actions and
//   timers run from the start of the transition.
// - hideOutShowIn() (the swap step): the outgoing scene is hidden and the incoming one shown.
// - finish() (the finish step): the incoming scene goes to Director::replaceSceneThroughReplacer;
//   the director makes it the running scene at the start of the next frame.
// - onExit (the director replacing the transition): the outgoing scene exits and is cleaned up,
//   the incoming one gets onEnterTransitionDidFinish, and input dispatch comes back on. A
//   transition replaced before it finished exits and cleans up its incoming scene as well.
//
// Subclasses drive the two steps (from a node update, timers or actions on their own children)
// and may draw over the scenes: the outgoing scene, then the incoming one (each while visible),
// then the transition's own children are drawn. All on the frame thread.

#include "platform/engine/scene.h"

namespace engine {

class TransitionScene : public Scene {
 public:
  /// A transition of `duration` seconds to `scene` that only steps when told, autoreleased; null
  /// when `scene` is null or already running, or the duration is negative.
  static TransitionScene* create(float duration, Scene* scene);
  /// Takes the scenes as described above; false for a null or running incoming scene or a
  /// negative duration.
  virtual bool initWithDuration(float duration, Scene* scene);
  /// Drops the scenes it holds.
  ~TransitionScene() override;

  /// True: the director lets it enter and leave its scenes itself.
  bool isTransition() const override { return true; }
  /// The incoming scene, held by the transition (never null once made).
  Scene* getInScene() const { return in_.get(); }
  /// The outgoing scene, held by the transition (never null once made).
  Scene* getOutScene() const { return out_.get(); }
  /// The duration in seconds.
  float getDuration() const { return duration_; }

  /// The swap step: from now on the incoming scene is drawn instead of the outgoing one.
  void hideOutShowIn();
  /// The finish step: hands the incoming scene over (once; later calls do nothing).
  void finish();
  /// Whether the swap step happened.
  bool isSwapped() const { return swapped_; }
  /// Whether the finish step happened.
  bool isFinished() const { return finished_; }

  /// The lifecycle steps described above.
  void onEnter() override;
  void onExit() override;
  /// Draws the outgoing scene, then the incoming one (each while visible), then its own children.
  void visit(Renderer* renderer, const AffineTransform& parentToWorld,
             float parentOpacity) override;

 protected:
  float duration_ = 0;
  RefPtr<Scene> in_;
  RefPtr<Scene> out_;

 private:
  bool swapped_ = false;
  bool finished_ = false;
};

}  // namespace engine
