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
  /// The process's director, made on first use and never destroyed.
  static Director& instance();
  Director(const Director&) = delete;
  Director& operator=(const Director&) = delete;

  /// Shows the first scene from the next frame on (the same as a replacement when one runs).
  void runWithScene(Scene* scene);
  /// Makes `scene` pending (the director retains it): it becomes the running scene at the start
  /// of the next frame. A pending scene that is replaced before it was shown is exited and cleaned
  /// up; null, or the scene already pending, changes nothing.
  void replaceScene(Scene* scene);
  /// The scene shown now, held by the director; null before the first frame with one.
  Scene* getRunningScene() const { return running_.get(); }
  /// The pending scene, held by the director; null when none waits.
  Scene* getNextScene() const { return next_.get(); }

  /// The step transitions hand their incoming scene to when they finish; by default replaceScene.
  using SceneReplacer = std::function<void(Scene*)>;
  /// Installs the scene replacer; an empty one means replaceScene.
  void setSceneReplacer(SceneReplacer replacer) { replacer_ = std::move(replacer); }
  /// Hands `scene` to the scene replacer.
  void replaceSceneThroughReplacer(Scene* scene);

  /// While paused, actions and timers stand still; the first step after resume has dt 0.
  void pause() { paused_ = true; }
  /// Ends a pause; does nothing when not paused.
  void resume();
  /// Whether pause() was called without a resume() since.
  bool isPaused() const { return paused_; }

  /// Sets the seconds a frame should take (1/60 at first); zero or less is ignored.
  void setAnimationInterval(double seconds);
  /// The seconds a frame should take, which the desktop host waits for.
  double getAnimationInterval() const { return animationInterval_; }
  /// Records whether frame statistics are asked for (off at first).
  void setDisplayStats(bool display) { displayStats_ = display; }
  /// Whether frame statistics were asked for.
  bool isDisplayStats() const { return displayStats_; }

  /// Sets the view (the director retains it; null forgets it).
  void setView(View* view) { view_ = RefPtr<View>(view); }
  /// The view, held by the director; null before one is set.
  View* getView() const { return view_.get(); }
  /// The design size once a design resolution is set, else the frame size; zero without a view.
  Size getWinSize() const;
  /// A view point (pixels, origin top left) in design units, y up; unchanged without a view.
  Vec2 convertToGL(Vec2 viewPoint) const;
  /// A design point (y up) in view pixels (origin top left); unchanged without a view.
  Vec2 convertToUI(Vec2 glPoint) const;

  /// The director's own scheduler, action manager and event dispatcher, which live as long as it.
  Scheduler& getScheduler() { return scheduler_; }
  ActionManager& getActionManager() { return actionManager_; }
  EventDispatcher& getEventDispatcher() { return eventDispatcher_; }

  /// Draws the running scene; installed by the drawing back end (none when headless without one).
  using Drawer = std::function<void(Scene*)>;
  /// Installs the drawer; an empty one draws nothing.
  void setDrawer(Drawer drawer) { drawer_ = std::move(drawer); }

  /// One frame: frame-thread tasks, a pending scene, actions, updates and timers, drawing, and the
  /// end-of-frame release of autoreleased objects; in a frame that replaced the scene, the texture
  /// cache then lets go of the textures nothing else holds.
  void mainLoop(float dt);
  /// Simulated seconds and frames since the director was last reset.
  double getTotalTime() const { return totalTime_; }
  /// Frames run by mainLoop since the last reset.
  unsigned long long getFrameCount() const { return frames_; }

  /// Ends every scene, drops every action, timer and listener, forgets the view, replacer and
  /// clock and puts every setting back as it was at start (tests).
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
