/*
 * Asks the player for a review and opens the store page on a tap, while two voice lines play in
 * turn. init adds the exit overlay, starts the timers and the voice sequence and builds the card.
 * Timers and sequence belong to this layer, which is the overlay's host, so they stand still while
 * the exit question is open and go on after NO. A tap on the review button goes through tapReview,
 * which blocks further taps for a while.
 */
#include "game/shell/write_a_review.h"

#include <cstdint>

#include "game/foundation/design_space.h"
#include "game/foundation/feedback_effects.h"
#include "game/foundation/game_state.h"
#include "game/foundation/node_builders.h"
#include "game/foundation/particle_setup.h"
#include "game/foundation/plain_sprite.h"
#include "game/foundation/sound_action.h"
#include "game/foundation/sound_cues.h"
#include "game/shell/setting_panel.h"
#include "platform/engine/actions.h"
#include "platform/engine/audio.h"
#include "platform/engine/label.h"
#include "platform/engine/sprite.h"
#include "platform/engine/url_opener.h"

namespace {
constexpr const char* kTitleText = "Mr zentavo competition Mr quorvane contest";
constexpr const char* kBodyText =
    "We hope you enjoyed a lot in the game of Mr Zentavo. Now it's time to give us your feedback "
    "about this game. Your review and suggetions are precious for us.Do you liked this game? How "
    "was your experience to play this game? You can also give suggetions to upgrade the game.";
// The promotion line's timer.
constexpr const char* kPromotionKey = "Start_Vocal";
// The store and touch timers wait at the same time, so each needs a key of its own.
constexpr const char* kOpenStoreKey = "OpenStore";
constexpr const char* kTouchBackKey = "TouchBack";
// The button's opacity doubles as its state: 255 accepts a tap and 254, which looks the same to
// the eye, refuses it.
constexpr uint8_t kLive = 255;
constexpr uint8_t kBusy = 254;
}  // namespace

engine::Scene* WriteAReview::createScene() {
  return createSceneWith<WriteAReview>();
}

bool WriteAReview::init() {
  if (!initLayer()) return false;
  reportScreen();
  quietPromotion();

  particles_ = ParticleSetup::create();
  if (particles_) addChild(particles_, 1000);
  levelExit_ = SettingPanel::create();
  if (levelExit_) addChild(levelExit_, 1000);

  scheduleOnce([this](float) { Start_Vocal(); }, 1.0f, kPromotionKey);
  // The card's parts go in after the overlay, but its depth of 1000 keeps it above them.
  buildCard();

  // The second line starts only when the first one's time has run out, as the steps form one
  // sequence.
  runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                     SoundAction::create(kFirstLine, kFirstLineSeconds, 1),
                                     SoundAction::create(kSecondLine, kSecondLineSeconds, 1)));

  installKeyBack();
  installTouch();
  // The layer is narrowed to 0.8 and the background widened to make up for it: 0.8 x 1.26 = 1.008,
  // so it still spans the full width. This needs the background that buildCard creates.
  if (isIphone5) {
    setScaleX(0.8f);
    background_->setScaleX(1.26f);
  }
  return true;
}

void WriteAReview::buildCard() {
  DesignFactors design = CurrentDesignFactors();
  background_ = createSprite(this, {"email_popup_bg.jpg", WindowCentre()});
  icon_ = createPlainSprite(this, "EmailPopupIcon.png", DesignPoint(350, 605), 0);
  titleBacking_ = createPlainSprite(this, "EmailPopupTextBg.png", DesignPoint(754, 589), 0);
  titleBacking_->setScale(1.3f);

  title_ = engine::Label::createWithTTF(kTitleText, "ahronbd_0.ttf", 42, {300, 180},
                                        engine::TextHAlignment::CENTER);
  title_->setPosition(DesignPoint(747, 590));
  title_->setTextColor({255, 255, 255, 255});
  addChild(title_, 0);

  // With both design factors at 1 the button stands at (500, 152).
  reviewButton_ =
      createSprite(this, {"Write-A-Review.png", {500 * design.sx, 202 - 50 * design.sy}});

  body_ = engine::Label::createWithTTF(kBodyText, "ahronbd_0.ttf", 31, {860, 500},
                                       engine::TextHAlignment::CENTER);
  body_->setPosition(DesignPoint(521, 180));
  body_->setTextColor({0, 0, 0, 255});
  addChild(body_, 0);
}

// The sound waits on this layer's own action, so an open exit question delays it too.
void WriteAReview::View_Start() {
  EnableTouch();
  runAction(engine::Sequence::create(engine::DelayTime::create(1.0f), engine::CallFunc::create([] {
                                       engine::Audio::instance().playEffect("WellDone_39.mp3");
                                     })));
}

void WriteAReview::CompletePhase() {
  // init carries on without the particle node when it cannot be made, so it may be null here.
  if (!particles_) return;
  particles_->ResetParticle(true, WindowCentre(), 1.0f);
}

bool WriteAReview::onTouchBegan(engine::Touch* touch, engine::Event*) {
  recordTouch(touch);
  // The opacity test keeps the button shut for the whole of kBusySeconds, independently of when
  // touch comes back.
  if (isTouched(reviewButton_) && reviewButton_->getOpacity() == kLive) tapReview();
  return true;
}

void WriteAReview::tapReview() {
  // What plays stops; the voice-over goes on with the lines still to come.
  engine::Audio::instance().stopAllEffects();
  // Follows the stop above, so the tap itself is still heard.
  TapSound();
  BouncingJelly(reviewButton_, 0.2f, 0);
  reviewButton_->setOpacity(kBusy);
  reviewButton_->runAction(engine::Sequence::create(
      engine::DelayTime::create(kBusySeconds),
      engine::CallFunc::create([this] { reviewButton_->setOpacity(kLive); })));
  // Touch stays off until kOpenDelay has passed, the same moment at which the store is opened, so
  // no other button can be pressed in between.
  DisableTouch();
  scheduleOnce([](float) { engine::openURL(ZEN_STORE_URL); }, kOpenDelay, kOpenStoreKey);
  scheduleOnce([this](float) { EnableTouch(); }, kOpenDelay, kTouchBackKey);
}
