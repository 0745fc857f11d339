/*
 * Keeps an outgoing and an incoming scene alive and draws both while one replaces the other.
 * Events are off from onEnter to onExit. finish hands the incoming scene to the director, and
 * onExit then settles both scenes according to whether finish was reached.
 */
#include "platform/engine/transition_scene.h"

#include "platform/engine/director.h"

namespace engine {

TransitionScene* TransitionScene::create(float duration, Scene* scene) {
  auto* transition = new TransitionScene();
  if (!transition->initWithDuration(duration, scene)) {
    delete transition;
    return nullptr;
  }
  transition->autorelease();
  return transition;
}

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
  // Writing the test as !(duration >= 0) refuses NaN as well as negative durations.
  if (!Scene::init() || !scene || scene->isRunning() || !(duration >= 0)) return false;
  duration_ = duration;
  in_ = scene;
  Scene* running = Director::instance().getRunningScene();
  if (running && running != scene) {
    out_ = running;
  } else {
    // With no other scene running, an empty one is entered by hand, so the later exit calls have a
    // running scene to act on.
    out_ = Scene::create();
    out_->onEnter();
    out_->onEnterTransitionDidFinish();
  }
  return true;
}

TransitionScene::~TransitionScene() = default;

void TransitionScene::hideOutShowIn() {
  swapped_ = true;
  out_->setVisible(false);
  in_->setVisible(true);
}

void TransitionScene::finish() {
  if (finished_) return;
  finished_ = true;
  in_->setVisible(true);
  Director::instance().replaceSceneThroughReplacer(in_.get());
}

void TransitionScene::onEnter() {
  Scene::onEnter();
  Director::instance().getEventDispatcher().setEnabled(false);
  out_->onExitTransitionDidStart();
  in_->onEnter();
}

void TransitionScene::onExit() {
  Scene::onExit();
  if (out_->isRunning()) out_->onExit();
  out_->cleanup();
  // After finish the incoming scene lives on and only learns that the transition is over; if cut
  // short, it is exited and cleaned up as well.
  if (finished_) {
    in_->onEnterTransitionDidFinish();
  } else {
    if (in_->isRunning()) in_->onExit();
    in_->cleanup();
  }
  Director::instance().getEventDispatcher().setEnabled(true);
}

void TransitionScene::visit(Renderer* renderer, const AffineTransform& parentToWorld,
                            float parentOpacity) {
  if (!isVisible()) return;
  out_->visit(renderer, parentToWorld, parentOpacity);
  in_->visit(renderer, parentToWorld, parentOpacity);
  Scene::visit(renderer, parentToWorld, parentOpacity);
}

}  // namespace engine
