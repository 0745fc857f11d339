/*
 * Runs a scene change from a single action sequence on one picture sprite. Both create overloads
 * end in the three-argument initWithDuration, which sets up the base class and asks for the
 * picture early. When the transition enters, the sequence scales the picture, swaps the scenes at
 * the halfway point and finishes; on exit the picture and its sequence go together.
 */
#include "game/foundation/round_fade_transition.h"

#include "game/foundation/design_space.h"
#include "game/foundation/node_builders.h"
#include "platform/engine/actions.h"
#include "platform/engine/director.h"
#include "platform/engine/sprite.h"
#include "platform/engine/texture_cache.h"

namespace {

constexpr const char* kPicture = "RoundFade.png";
constexpr float kCoverScale = 17.0f;
constexpr int kPictureZ = 2;

}  // namespace

RoundFadeTransition* RoundFadeTransition::create(float duration, engine::Scene* scene) {
  return create(duration, scene, engine::Color3B::black());
}

RoundFadeTransition* RoundFadeTransition::create(float duration, engine::Scene* scene,
                                                 engine::Color3B color) {
  auto* transition = new (std::nothrow) RoundFadeTransition();
  // Nothing else owns the object until autorelease, so a failed set-up must delete it here.
  if (!transition || !transition->initWithDuration(duration, scene, color)) {
    delete transition;
    return nullptr;
  }
  transition->autorelease();
  return transition;
}

bool RoundFadeTransition::initWithDuration(float duration, engine::Scene* scene,
                                           engine::Color3B color) {
  if (!engine::TransitionScene::initWithDuration(duration, scene)) return false;
  color_ = engine::Color4B(color, 0);
  // Made before the frame that starts it: its picture decodes meanwhile.
  engine::TextureCache::instance().addImage(kPicture);
  return true;
}

// Overrides the base's two-argument form, so that entry point also sets the colour and loads the
// picture.
bool RoundFadeTransition::initWithDuration(float duration, engine::Scene* scene) {
  return initWithDuration(duration, scene, engine::Color3B::black());
}

void RoundFadeTransition::onEnter() {
  engine::TransitionScene::onEnter();
  // Without its picture the transition still swaps and finishes on time.
  engine::Sprite* picture = SpriteOrEmpty(kPicture);
  picture->setPosition(WindowCentre());
  picture->setScale(kCoverScale);
  // The incoming scene stays hidden until hideOutShowIn, or it would show through the hole during
  // the first half.
  in_->setVisible(false);
  addChild(picture, kPictureZ, kPictureTag);
  float half = duration_ / 2;
  // With a duration of 1.0, the scale falls from 17 to 1 by 0.5 s, the scenes swap, and it is back
  // at 17 at 1.0 s, when finish() runs.
  getChildByTag(kPictureTag)
      ->runAction(engine::Sequence::create(engine::ScaleTo::create(half, 1.0f),
                                           engine::CallFunc::create([this] { hideOutShowIn(); }),
                                           engine::ScaleTo::create(half, kCoverScale),
                                           engine::CallFunc::create([this] { finish(); })));
}

void RoundFadeTransition::onExit() {
  engine::TransitionScene::onExit();
  // With clean-up, so that a transition replaced before its end leaves no sequence behind.
  removeChildByTag(kPictureTag, true);
}
