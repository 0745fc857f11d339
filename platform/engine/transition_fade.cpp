/*
 * Runs a fade by drawing one window-sized coloured quad over the two scenes of the base
 * transition. onEnter resets the clock and schedules update, which turns elapsed time into a
 * coverage, swaps the scenes halfway and finishes at the end. visit only reads that coverage.
 */
#include "platform/engine/transition_fade.h"

#include <algorithm>
#include <limits>

#include "platform/engine/director.h"
#include "platform/engine/renderer.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene, Color3B color) {
  auto* fade = new TransitionFade();
  if (!fade->initWithDuration(duration, scene, color)) {
    delete fade;
    return nullptr;
  }
  fade->autorelease();
  return fade;
}

bool TransitionFade::initWithDuration(float duration, Scene* scene) {
  return initWithDuration(duration, scene, Color3B::black());
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, Color3B color) {
  if (!TransitionScene::initWithDuration(duration, scene)) return false;
  color_ = color;
  return true;
}

void TransitionFade::onEnter() {
  TransitionScene::onEnter();
  // This follows the base call, which enters the incoming scene; it stays hidden until the swap.
  in_->setVisible(false);
  elapsed_ = 0;
  coverage_ = 0;
  scheduleUpdate();
}

void TransitionFade::update(float dt) {
  if (isFinished()) return;
  elapsed_ += dt;
  double half = duration_ / 2.0;
  // A hair of tolerance so that whole frames land on the half and the end.
  if (!isSwapped() && elapsed_ + 1e-6 >= half) hideOutShowIn();
  // Tested after the swap, so one step longer than the whole fade still swaps before it finishes.
  // A duration of 0 ends here too and never reaches the divisions by `half`.
  if (elapsed_ + 1e-6 >= duration_) {
    coverage_ = 0;
    finish();
    return;
  }
  // Coverage climbs to 1 and falls back: for 2 seconds, 0.5 s gives 0.5, 1 s gives 1 and 1.5 s
  // gives 0.5 again.
  double t = elapsed_ < half ? elapsed_ / half : 1 - (elapsed_ - half) / half;
  coverage_ = static_cast<float>(std::clamp(t, 0.0, 1.0));
}

void TransitionFade::visit(Renderer* renderer, const AffineTransform& parentToWorld,
                           float parentOpacity) {
  TransitionScene::visit(renderer, parentToWorld, parentOpacity);
  if (!renderer || !isVisible() || coverage_ <= 0) return;
  Size win = Director::instance().getWinSize();
  Color4B color = Renderer::vertexColor(color_, coverage_ * parentOpacity);
  Vertex quad[4] = {{parentToWorld.apply(Vec2(0, 0)), color, {}},
                    {parentToWorld.apply(Vec2(win.width, 0)), color, {}},
                    {parentToWorld.apply(Vec2(0, win.height)), color, {}},
                    {parentToWorld.apply(Vec2(win.width, win.height)), color, {}}};
  // Over everything the scenes draw, whatever their global z.
  renderer->addQuad(nullptr, BlendFunc::alphaNonPremultiplied(), quad,
                    std::numeric_limits<float>::max());
}

}  // namespace engine
