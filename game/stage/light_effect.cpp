/*
 * Puts twelve lights on the layer and gives each its endless motion at once, so the caller has
 * nothing to start or update. The random waits are drawn while building and then fixed inside the
 * repeated sequences. Only the spots and lamps are handed back; the floor light and the two
 * ceiling lights run on by themselves.
 */
#include "game/stage/light_effect.h"

#include "game/foundation/design_space.h"
#include "game/foundation/image_change_action.h"
#include "game/foundation/node_builders.h"
#include "game/foundation/plain_sprite.h"
#include "game/foundation/random_draws.h"
#include "game/foundation/stage_lights.h"
#include "platform/engine/actions.h"
#include "platform/engine/sprite.h"

namespace {
constexpr const char* kSpot = "CatWalk_UpLight4.png";
constexpr const char* kSpotLit = "CatWalk_UpLight4_1.png";
constexpr float kSpotX[3] = {459, 512, 566};
constexpr float kSpotY = 659;
// The lamps' design heights on the proposal round's lower stage, in the lamps' order.
constexpr std::array<float, 6> kProposalLampHeights = {175, 170, 194, 190, 173, 173};

// Turns by 50 degrees and back in 2 s, so no drift builds up over the repeats. Each light needs
// its own action, hence a new one per call.
engine::Action* Swing() {
  return engine::RepeatForever::create(engine::Sequence::create(
      engine::RotateBy::create(1.0f, 50), engine::RotateBy::create(1.0f, -50)));
}
}  // namespace

StageLightSet LightEffect(engine::Node* layer, StageLamps lamps) {
  StageLightSet set;
  engine::Sprite* floor = createPlainSprite(layer, "CatWalk_UpLight3.png", {499, 80}, 0);
  // With draws of 0.5 and 0.2 the floor light waits 1.5 s and blinks over 1.2 s, a cycle of 2.7 s.
  float wait = 1.0f + RandomUnitFraction();
  float blink = 1.0f + RandomUnitFraction();
  floor->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::DelayTime::create(wait), engine::Blink::create(blink, 1))));

  engine::Sprite* left = createPlainSprite(layer, "CatWalk_UpLight1.png", {115, 744}, 0);
  // The anchor is also the pivot of the swing, so it sits near the upper end of the lamp.
  left->setAnchorPoint({0.15f, 0.9f});
  left->runAction(Swing());
  engine::Sprite* right = createPlainSprite(layer, "CatWalk_UpLight2.png", {956, 760}, 0);
  right->setAnchorPoint({0.9f, 0.9f});
  right->runAction(Swing());

  for (size_t i = 0; i < set.spots.size(); ++i) {
    engine::Sprite* spot = createSprite(layer, {kSpot, DesignPoint(16, 205)});
    spot->setPosition(kSpotX[i], kSpotY);
    float dark = 1.0f + 2.0f * RandomUnitFraction();
    spot->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(dark), ImageChangeAction::create(kSpotLit, 0.1f),
        engine::DelayTime::create(1.0f), ImageChangeAction::create(kSpot, 0.1f))));
    set.spots[i] = spot;
  }

  set.lamps = lamps == StageLamps::Proposal ? AddStageLights(layer, 4, kProposalLampHeights)
                                            : AddStageLights(layer, 4);
  return set;
}
