/*
 * Builds the countdown's nodes once, out of view, and then plays them as a chain of timed actions
 * that ends in the caller's callback. build has to run before show, which works on the nodes it
 * stored. The callbacks hold a pointer to this object, so it must outlive the running actions.
 */
#include "game/sports/race_countdown.h"

#include <string>
#include <utility>

#include "game/foundation/design_space.h"
#include "game/foundation/plain_sprite.h"
#include "platform/engine/actions.h"
#include "platform/engine/audio.h"
#include "platform/engine/layer.h"
#include "platform/engine/sprite.h"

void RaceCountdown::build(engine::Node* screen) {
  layer_ = engine::Layer::create();
  screen->addChild(layer_, 1001);
  layer_->setPosition(kParkingPoint);
  dimmer_ = createPlainSprite(screen, "Complete_PopupBg.png", {512, 348}, 999);
  dimmer_->setOpacity(0);
  for (int k = 0; k < 4; ++k) {
    pictures_[k] =
        createPlainSprite(layer_, "CountImages" + std::to_string(k + 1) + ".png", {512, 384}, 10);
    pictures_[k]->setScale(0);
  }
}

void RaceCountdown::show(std::function<void()> go) {
  dimmer_->runAction(engine::FadeIn::create(0.5f));
  layer_->runAction(engine::Sequence::create(
      engine::EaseBackOut::create(engine::MoveTo::create(0.5f, {0, 0})),
      engine::CallFunc::create([this, go = std::move(go)] {
        engine::Audio::instance().playEffect("321 go.mp3");
        for (int k = 0; k < 4; ++k) {
          pictures_[k]->runAction(engine::Sequence::create(
              engine::DelayTime::create(static_cast<float>(k)),
              engine::EaseBackOut::create(engine::ScaleTo::create(0.25f, 1.0f)),
              engine::DelayTime::create(0.5f), engine::ScaleTo::create(0.25f, 0.0f),
              engine::CallFunc::create([this, k, go] {
                // All four sequences end here, but only the last picture closes the countdown, so
                // go runs once. Picture k waits k seconds and is on view for 0.25 + 0.5 + 0.25 = 1
                // s, so picture 3 ends 4 s after the sound starts.
                if (k != 3) return;
                layer_->setPosition(kParkingPoint);
                dimmer_->runAction(engine::FadeOut::create(0.2f));
                go();
              })));
        }
      })));
}
