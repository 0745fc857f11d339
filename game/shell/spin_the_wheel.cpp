/*
 * Turns one tap into a prize and then a return to the level map. init draws the prizes before it
 * builds their sprites, and spin starts a set of timed actions that end in GetPrize. GetPrize
 * reads the slot from the wheel's real rotation, lifts the prize off the wheel and schedules
 * leaveForMap. The spin button's tag marks a wheel already used, and temp_string carries the last
 * prize won over to the next wheel, which leaves it out.
 */
#include "game/shell/spin_the_wheel.h"

#include <algorithm>
#include <string>

#include "game/foundation/demo_class.h"
#include "game/foundation/design_space.h"
#include "game/foundation/feedback_effects.h"
#include "game/foundation/game_state.h"
#include "game/foundation/node_builders.h"
#include "game/foundation/particle_bursts.h"
#include "game/foundation/plain_sprite.h"
#include "game/foundation/scene_replacement.h"
#include "game/foundation/sound_cues.h"
#include "game/shell/level_screen.h"
#include "platform/engine/actions.h"
#include "platform/engine/audio.h"
#include "platform/engine/director.h"
#include "platform/engine/layer.h"
#include "platform/engine/log.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/random.h"
#include "platform/engine/sprite.h"
#include "platform/engine/transition_fade.h"

namespace {
// The clockwise angle of each slot's prize on the wheel. A prize stands at the top when its angle
// and the wheel's rotation add up to 360: slot 7 at 333 does so at rotation 27, which lies in the
// first band of kSlotStarts, 0 to 42.
constexpr float kSlotAngles[SpinTheWheel::kSlots] = {23, 65, 111, 157, 203, 249, 293, 333};
// The first rest angle (whole degrees) of slots 7, 6, ..., 0 as the wheel turns on.
constexpr int kSlotStarts[SpinTheWheel::kSlots] = {0, 43, 88, 130, 177, 224, 269, 317};
// Spin angles that would come to rest on a slot edge are nudged 10 degrees on.
constexpr int kEdgeRanges[][2] = {{37, 42},   {83, 87},   {124, 129}, {171, 176},
                                  {219, 223}, {263, 268}, {311, 316}};
constexpr engine::Color3B kEngineGrey{166, 166, 166};
constexpr int kLastLevel = 11;

}  // namespace

SpinTheWheel* SpinTheWheel::create() {
  return engine::createAutoreleased<SpinTheWheel>();
}

engine::Scene* SpinTheWheel::createScene() {
  return createSceneWith<SpinTheWheel>();
}

// The result lies between 2700 and 3240, or 7.5 to 9 turns. A draw of 34 gives 3006, which is 126
// within the turn and falls in the range 124 to 129, so it becomes 3016, or 136. Each range ends
// one degree before a slot start and is at most 6 degrees wide, so 10 degrees carry the angle into
// the next slot and never as far as another range.
int SpinTheWheel::SpinAngle(unsigned draw) {
  int angle = 2700 + 9 * static_cast<int>(draw % 61);
  for (const auto& range : kEdgeRanges) {
    int g = angle % 360;
    if (g >= range[0] && g <= range[1]) angle += 10;
  }
  return angle;
}

// Finds the band holding the angle, then counts slots backwards because a clockwise turn brings
// the higher slots to the top first. 100 lies in band 2 (88 to 129) and gives slot 5; -10 becomes
// 350, band 7, slot 0. The result is always a valid slot index.
int SpinTheWheel::SlotAt(float degrees) {
  int r = static_cast<int>(degrees) % 360;
  if (r < 0) r += 360;
  int band = 0;
  while (band + 1 < kSlots && r >= kSlotStarts[band + 1]) ++band;
  return kSlots - 1 - band;
}

engine::Sprite* SpinTheWheel::getPrizeSprite(int slot) const {
  return slot >= 0 && slot < kSlots ? prizeSprites_[static_cast<size_t>(slot)] : nullptr;
}

// Prizes are numbered from 1, so 0 can only mean a slot outside the wheel or one not yet drawn.
int SpinTheWheel::getPrize(int slot) const {
  return slot >= 0 && slot < kSlots ? prizes_[static_cast<size_t>(slot)] : 0;
}

bool SpinTheWheel::init() {
  if (!initLayer()) return false;
  reportScreen();
  quietPromotion();
  is_Level_got_Price = true;
  // The level stops growing at the last one: 10 becomes 11, and 11 stays 11.
  is_Level = std::min(is_Level + 1, kLastLevel);

  engine::Vec2 centre = WindowCentre();
  dimmer_ = createPlainSprite(this, "Complete_PopupBg.png", centre, 0);
  dimmer_->setColor(kEngineGrey);
  // Sits far outside the window, where it is neither seen nor touched.
  levelButton_ = createPlainSprite(this, "Level.png", {100000, 100000}, 100);

  group_ = engine::Layer::create();
  addChild(group_, 0);
  // The wheel and its parts grow from nothing in one second; the dimmer is not in the group and
  // has its full size at once.
  group_->setScale(0);
  group_->setPositionY(group_->getPositionY() + 30);
  group_->runAction(engine::ScaleTo::create(1.0f, 1.0f));

  createSprite(group_, {"SpinShadow.png", centre});
  wheel_ = createSprite(group_, {"SpinWheel.png", centre});
  engine::Sprite* arrow = createSprite(group_, {"SpinArrow.png", centre});
  createSprite(group_, {"SpinRing.png", centre});
  button_ = createSprite(group_, {"SpinButton.png", centre});
  arrow->setPosition(centre.x - 6, centre.y + 240);
  button_->setPosition(centre.x - 6, centre.y);
  ScaleInOutEffect(button_);
  wheel_->setRotation(20);

  sparkle_ =
      AddParticle(group_, "SpinWheelParticle.plist", {centre.x - 6, centre.y}, true, false, 0);

  // Must come before the loop, which builds each picture's name from the drawn number: prize 3
  // uses "SpinObject3.png".
  drawPrizes();
  engine::Size wheelSize = wheel_->getContentSize();
  for (int k = 0; k < kSlots; ++k) {
    engine::Sprite* prize = createPlainSprite(
        wheel_, "SpinObject" + std::to_string(prizes_[static_cast<size_t>(k)]) + ".png",
        {wheelSize.width / 2 - 6, wheelSize.height / 2}, 0);
    // The negative anchor puts the pivot 0.45 of the picture's height below its bottom edge. With
    // the pivot near the hub, the rotation alone moves the prize round the rim.
    prize->setAnchorPoint({0.5f, -0.45f});
    prize->setRotation(kSlotAngles[k]);
    prizeSprites_[static_cast<size_t>(k)] = prize;
  }

  installKeyBack();
  installTouch(true);
  engine::Director::instance().getEventDispatcher().setEnabled(true);
  return true;
}

// Redraws until the number differs from the last prize won and from the slots already filled. The
// last slot has at most 8 numbers ruled out of 16, so a free one is always left.
void SpinTheWheel::drawPrizes() {
  engine::Random& random = engine::Random::instance();
  for (size_t k = 0; k < prizes_.size(); ++k) {
    int prize = 0;
    do {
      prize = random.range(1, kPrizes);
    } while (prize == temp_string ||
             std::find(prizes_.begin(), prizes_.begin() + static_cast<long>(k), prize) !=
                 prizes_.begin() + static_cast<long>(k));
    prizes_[k] = prize;
  }
}

bool SpinTheWheel::onTouchBegan(engine::Touch* touch, engine::Event*) {
  recordTouch(touch);
  // spin sets the tag to 0 and nothing here sets it back, so a wheel turns once.
  if (isTouched(button_) && button_->getTag() == engine::Node::kInvalidTag &&
      wheel_->getNumberOfRunningActions() == 0) {
    spin();
    return false;
  }
  return true;
}

void SpinTheWheel::spin() {
  TapButtonSound();
  // Ends the pulse started in init, which would otherwise compete with the scaling below.
  button_->stopAllActions();
  TapEffect(button_);
  button_->setTag(0);

  const float t = static_cast<float>(kSpinSeconds);
  angle_ = SpinAngle(engine::Random::instance().next32());
  const float a = static_cast<float>(angle_);

  scheduleOnce([](float) { engine::Audio::instance().playEffect("wheel spin_1.mp3"); }, 1.0f,
               "SpinSound");
  button_->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 0.8f),
                                              engine::ScaleTo::create(0.1f, 0.9f),
                                              engine::ScaleTo::create(t - 0.2f, 1.0f)));
  // The three parts add up to the spin angle: -0.03 + 0.28 + 0.75 = 1. For 2700 the wheel swings
  // back to -81, runs up to 675 and slows down to 2700, in 0.9, 0.9 and 7.2 seconds. The first
  // part turns to an absolute angle, so the starting tilt of 20 does not count.
  wheel_->runAction(engine::Sequence::create(
      engine::EaseExponentialInOut::create(engine::RotateTo::create(0.1f * t, -0.03f * a)),
      engine::EaseExponentialIn::create(engine::RotateBy::create(0.1f * t, 0.28f * a)),
      engine::EaseExponentialOut::create(engine::RotateBy::create(0.8f * t, 0.75f * a))));
  engine::Sprite* wheel = wheel_;
  // Cuts the last turn 0.05 s early, so the wheel rests slightly short of the spin angle.
  wheel_->runAction(
      engine::Sequence::create(engine::DelayTime::create(t - 0.05f),
                               engine::CallFunc::create([wheel] { wheel->stopAllActions(); })));
  if (engine::ParticleSystem* sparkle = sparkle_) {
    sparkle->runAction(
        engine::Sequence::create(engine::DelayTime::create(1.0f),
                                 engine::CallFunc::create([sparkle] { sparkle->resetSystem(); }),
                                 engine::DelayTime::create(4.0f),
                                 engine::CallFunc::create([sparkle] { sparkle->stopSystem(); })));
  }
  // Fires at 9.5 s, after the wheel has been stopped at 8.95 s, because GetPrize needs a wheel at
  // rest.
  scheduleOnce([this](float) { GetPrize(); }, t + 0.5f, "GetPrize");
}

void SpinTheWheel::GetPrize() {
  // From here on angle_ is the rest angle within one turn, no longer the planned spin: a rotation
  // of 2698 gives 178.
  angle_ = static_cast<int>(wheel_->getRotation()) % 360;
  if (angle_ < 0) angle_ += 360;
  int slot = SlotAt(static_cast<float>(angle_));
  temp_string = prizes_[static_cast<size_t>(slot)];
  engine::log("Prize %d won, the wheel at rest at %d degrees", temp_string, angle_);

  // This reference keeps the sprite alive between leaving the wheel and joining this layer.
  engine::RefPtr<engine::Sprite> prize(prizeSprites_[static_cast<size_t>(slot)]);
  prize->removeFromParentAndCleanup(false);
  addChild(prize.get(), 1);
  // Undoes the rim placement, so that the position below means the picture's centre.
  prize->setRotation(0);
  prize->setAnchorPoint({0.5f, 0.5f});
  prize->setPosition(WindowCentre() + engine::Vec2{0, 175});
  prize->runAction(engine::Spawn::create(
      engine::RotateTo::create(1.0f, 0),
      engine::JumpTo::create(1.0f, WindowCentre() + engine::Vec2{0, 30}, 200, 1)));
  engine::Audio::instance().playEffect("last rays jump object_2.mp3");

  engine::Size size = prize->getContentSize();
  engine::Vec2 middle{size.width / 2, size.height / 2};
  AddParticle(prize.get(), "ToolApplyParticle.plist", middle, false, false, 0);
  // A child of the prize, so the rays travel with it, drawn behind it. They stay at scale 0 until
  // the jump lands after one second.
  engine::Sprite* rays =
      createPlainSprite(prize.get(), "SpinRays.png", {middle.x, middle.y + 30}, -1);
  rays->setScale(0);
  rays->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                           engine::ScaleTo::create(0.5f, 1.0f)));
  rays->runAction(engine::RepeatForever::create(engine::RotateBy::create(2.0f, 180)));

  scheduleOnce(
      [](float) {
        engine::Audio::instance().stopAllEffects();
        engine::Audio::instance().playEffect("last rays particle_3.mp3");
      },
      1.5f, "LastSound");

  // Added after the group at the same depth, so it fades in over the wheel yet stays under the
  // prize at depth 1. The old dimmer fades out over the same half second.
  engine::Sprite* cover = createPlainSprite(this, "Complete_PopupBg.png", WindowCentre(), 0);
  cover->setOpacity(0);
  cover->runAction(
      engine::Sequence::create(engine::DelayTime::create(1.0f), engine::FadeIn::create(0.5f)));
  dimmer_->runAction(
      engine::Sequence::create(engine::DelayTime::create(1.0f), engine::FadeOut::create(0.5f)));

  // By then the rays have been at full size for 1.5 s.
  scheduleOnce([this](float) { leaveForMap(); }, 3.0f, "LeaveForMap");
}

void SpinTheWheel::leaveForMap() {
  DisableTouch();
  demoClass::ShowFullScreenAd();
  ReplaceScene(engine::TransitionFade::create(0.1f, Level_Screen::createScene()));
}
