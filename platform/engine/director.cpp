#include "platform/engine/director.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/engine/texture_cache.h"
#include "platform/engine/trace.h"

namespace engine {
namespace {
void endScene(Scene* scene) {
  if (scene->isRunning()) {
    scene->onExitTransitionDidStart();
    scene->onExit();
  }
  scene->cleanup();
}

// Hands the allocator's free pages back to the system: freed pictures of a few megabytes each
// otherwise stay in the process, counted as its own, long after the scene that used them.
void returnFreeMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}
}  // namespace

Director& Director::instance() {
  // Never destroyed: nodes released during process exit still reach it.
  static Director* director = new Director();
  return *director;
}

void Director::runWithScene(Scene* scene) {
  replaceScene(scene);
}

void Director::replaceScene(Scene* scene) {
  if (!scene || scene == next_.get()) return;
  if (next_) endScene(next_.get());
  next_ = RefPtr<Scene>(scene);
}

void Director::replaceSceneThroughReplacer(Scene* scene) {
  if (replacer_) {
    replacer_(scene);
  } else {
    replaceScene(scene);
  }
}

void Director::resume() {
  if (!paused_) return;
  paused_ = false;
  nextDeltaZero_ = true;
}

void Director::setAnimationInterval(double seconds) {
  if (seconds > 0) animationInterval_ = seconds;
}

Size Director::getWinSize() const {
  return view_ ? view_->getDesignResolutionSize() : Size();
}

Vec2 Director::convertToGL(Vec2 viewPoint) const {
  return view_ ? view_->toDesign(viewPoint) : viewPoint;
}

Vec2 Director::convertToUI(Vec2 glPoint) const {
  return view_ ? view_->toView(glPoint) : glPoint;
}

void Director::setNextScene() {
  RefPtr<Scene> incoming = next_;
  next_.reset();
  sceneReplaced_ = true;
  RefPtr<Scene> outgoing = running_;
  bool outgoingIsTransition = outgoing && outgoing->isTransition();
  // A transition coming in leaves and cleans up the outgoing scene itself.
  if (outgoing && !incoming->isTransition()) endScene(outgoing.get());
  running_ = incoming;
  // A finishing transition has entered its incoming scene already.
  if (!outgoingIsTransition) {
    incoming->onEnter();
    incoming->onEnterTransitionDidFinish();
  }
  if (!incoming->isTransition()) {
    const auto& children = incoming->getChildren();
    trace("scene", children.empty() ? className(incoming.get()) : className(children.front()));
  }
}

void Director::mainLoop(float dt) {
  if (nextDeltaZero_) {
    dt = 0;
    nextDeltaZero_ = false;
  }
  totalTime_ += dt;
  scheduler_.runFrameThreadTasks();
  if (next_) setNextScene();
  if (!paused_) {
    actionManager_.update(dt);
    scheduler_.update(dt);
  }
  if (drawer_ && running_) drawer_(running_.get());
  AutoreleasePool::drain();
  if (sceneReplaced_) {
    // What the scene that left alone used goes with it, but for the pictures likeliest to be
    // drawn again, and so does the memory that its pictures and the new scene's decoding left
    // free.
    sceneReplaced_ = false;
    TextureCache::instance().sceneReplaced();
    returnFreeMemory();
  }
  ++frames_;
}

void Director::reset() {
  if (next_) endScene(next_.get());
  if (running_) endScene(running_.get());
  next_.reset();
  running_.reset();
  actionManager_.removeAll();
  scheduler_.unscheduleAll();
  scheduler_.discardFrameThreadTasks();
  eventDispatcher_.removeAllEventListeners();
  eventDispatcher_.setEnabled(true);
  view_.reset();
  replacer_ = nullptr;
  paused_ = false;
  nextDeltaZero_ = false;
  sceneReplaced_ = false;
  displayStats_ = false;
  animationInterval_ = 1.0 / 60;
  totalTime_ = 0;
  frames_ = 0;
  AutoreleasePool::drain();
}

}  // namespace engine
