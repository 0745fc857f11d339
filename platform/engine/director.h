#pragma once
// Runs the frame loop: the running scene, scene replacement, the scheduler, actions, input and
// the view. One director serves the process, on the frame thread.

#include <functional>

#include "platform/engine/action_manager.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/scene.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/view.h"

namespace engine {

class Director {
 public:
  static Director& instance();
  Director(const Director&) = delete;
  Director& operator=(const Director&) = delete;

  /// Shows the first scene from the next frame on (the same as a replacement when one runs).
  void runWithScene(Scene* scene);
  /// Makes `scene` pending: it becomes the running scene at the start of the next frame. A pending
  /// scene that is replaced before it was shown is exited and cleaned up.
  void replaceScene(Scene* scene);
  Scene* getRunningScene() const { return running_.get(); }
  Scene* getNextScene() const { return next_.get(); }

  /// The step transitions hand their incoming scene to when they finish; by default replaceScene.
  using SceneReplacer = std::function<void(Scene*)>;
  void setSceneReplacer(SceneReplacer replacer) { replacer_ = std::move(replacer); }
  /// Hands `scene` to the scene replacer.
  void replaceSceneThroughReplacer(Scene* scene);

  /// While paused, actions and timers stand still; the first step after resume has dt 0.
  void pause() { paused_ = true; }
  void resume();
  bool isPaused() const { return paused_; }

  void setAnimationInterval(double seconds);
  double getAnimationInterval() const { return animationInterval_; }
  void setDisplayStats(bool display) { displayStats_ = display; }
  bool isDisplayStats() const { return displayStats_; }

  void setView(View* view) { view_ = RefPtr<View>(view); }
  View* getView() const { return view_.get(); }
  /// The design size once a design resolution is set, else the frame size.
  Size getWinSize() const;
  /// A view point (pixels, origin top left) in design units, y up.
  Vec2 convertToGL(Vec2 viewPoint) const;
  Vec2 convertToUI(Vec2 glPoint) const;

  Scheduler& getScheduler() { return scheduler_; }
  ActionManager& getActionManager() { return actionManager_; }
  EventDispatcher& getEventDispatcher() { return eventDispatcher_; }

  /// Draws the running scene; installed by the drawing back end (none when headless without one).
  using Drawer = std::function<void(Scene*)>;
  void setDrawer(Drawer drawer) { drawer_ = std::move(drawer); }

  /// One frame: frame-thread tasks, a pending scene, actions, updates and timers, drawing, and the
  /// end-of-frame release of autoreleased objects; in a frame that replaced the scene, the texture
  /// cache then lets go of the textures nothing else holds.
  void mainLoop(float dt);
  /// Simulated seconds and frames since the director was last reset.
  double getTotalTime() const { return totalTime_; }
  unsigned long long getFrameCount() const { return frames_; }

  /// Ends every scene, drops every action, timer and listener and forgets the view (tests).
  void reset();

 private:
  Director() = default;
  void setNextScene();

  Scheduler scheduler_;
  ActionManager actionManager_;
  EventDispatcher eventDispatcher_;
  RefPtr<Scene> running_;
  RefPtr<Scene> next_;
  RefPtr<View> view_;
  SceneReplacer replacer_;
  Drawer drawer_;
  bool paused_ = false;
  bool nextDeltaZero_ = false;
  bool sceneReplaced_ = false;
  bool displayStats_ = false;
  double animationInterval_ = 1.0 / 60;
  double totalTime_ = 0;
  unsigned long long frames_ = 0;
};

}  // namespace engine
