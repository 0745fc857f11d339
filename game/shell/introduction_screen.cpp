/*
 * Shows one story card, plays its voice lines in sequence and closes by timer or by Skip.
 * WhichIntroduction selects the card while init runs Create_PlayArea, which also schedules
 * introClose. The timer and the Skip tap each shut the other out and meet in closeStep, which
 * moves the picture away, tells the parent through ReplaceView and removes the card.
 */
#include "game/shell/introduction_screen.h"

#include <vector>

#include "game/foundation/design_space.h"
#include "game/foundation/feedback_effects.h"
#include "game/foundation/game_state.h"
#include "game/foundation/level_registry.h"
#include "game/foundation/node_value_actions.h"
#include "game/foundation/plain_sprite.h"
#include "game/foundation/sound_action.h"
#include "game/shell/introduction_cards.h"
#include "platform/engine/actions.h"
#include "platform/engine/audio.h"
#include "platform/engine/director.h"
#include "platform/engine/label.h"
#include "platform/engine/sprite.h"

IntroductionScreen* IntroductionScreen::create() {
  return engine::createAutoreleased<IntroductionScreen>();
}

IntroductionScreen* IntroductionScreen::AddTo(engine::Node* screen, int card, Place place) {
  // The global has to be set before create, because building the card reads it in Create_PlayArea.
  if (card != kKeepIntroduction) WhichIntroduction = card;
  IntroductionScreen* introduction = create();
  if (introduction) screen->addChild(introduction, place.z, place.tag);
  return introduction;
}

engine::Scene* IntroductionScreen::createScene() {
  return createSceneWith<IntroductionScreen>();
}

IntroductionScreen::~IntroductionScreen() = default;

bool IntroductionScreen::init() {
  if (!initLayer()) return false;
  reportScreen();
  quietPromotion();
  installKeyBack();
  installTouch(true);

  DesignFactors design = CurrentDesignFactors();
  dimmer_ = createPlainSprite(this, "Complete_PopupBg.png", WindowCentre(), 0);
  dimmer_->setScale(design.sx, design.sy);

  scheduleOnce([this](float) { Start_Vocal(); }, 1.0f, "Start_Vocal");
  Create_PlayArea();
  return true;
}

void IntroductionScreen::Create_PlayArea() {
  // Copied so that ReplaceView reports the card that was shown, even if WhichIntroduction changes
  // meanwhile. An unknown number leaves the texts empty and total_ at 0, so the screen closes
  // itself after 2.5 s.
  card_ = WhichIntroduction;
  const IntroductionCard* card = FindIntroductionCard(card_);
  if (card) {
    pictureFile_ = card->picture;
    cardText_ = card->text;
    total_ = card->total;
    std::vector<engine::FiniteTimeAction*> steps{engine::DelayTime::create(2.0f)};
    for (const VoiceLine& line : card->voice) {
      steps.push_back(SoundAction::create(line.file, line.seconds, 0));
    }
    runAction(engine::Sequence::create(steps));
  }

  engine::Vec2 centre = WindowCentre() + engine::Vec2{0, 40};
  picture_ = createPlainSprite(this, pictureFile_, centre, 0);

  text_ = engine::Label::createWithTTF(cardText_, "ahronbd_0.ttf", 30, {652, 175},
                                       engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
  text_->setTextColor({255, 255, 255, 255});
  text_->setPosition(372, 501);
  // The text and Skip are children of the picture: their positions are in its space, and closeStep
  // moves all three by moving the picture.
  picture_->addChild(text_);

  skip_ = createPlainSprite(picture_, "Setting_Skip.png", {745, 570}, 0);

  // The voice begins after 2 s, so with a total_ of 10 s the close begins at 12.5 s, half a second
  // after the voice time has run out.
  scheduleOnce(&IntroductionScreen::introClose, total_ + 2.5f);
}

void IntroductionScreen::introClose(float) {
  dimmer_->stopAllActions();
  unscheduleAllCallbacks();
  unscheduleUpdate();
  stopAllActions();
  engine::Audio::instance().stopAllEffects();
  // The card still shows while it closes: it goes on taking every touch, and Skip counts no more.
  closing_ = true;
  skip_->runAction(engine::Sequence::create(engine::ScaleTo::create(0, 1.0f),
                                            engine::CallFunc::create([this] { closeStep(); })));
}

void IntroductionScreen::Touch_End_MovingSprite(engine::Sprite* sprite, engine::Vec2 point) {
  // Asked for even when there is no sprite; the 0.5 s outlast the 0.45 s move.
  Touch_Method(0.5f);
  if (!sprite) return;
  sprite->runAction(
      engine::Sequence::create(engine::EaseBackOut::create(engine::MoveTo::create(0.45f, point)),
                               LocalZOrderAction::create(1)));
}

bool IntroductionScreen::onTouchBegan(engine::Touch* touch, engine::Event*) {
  recordTouch(touch);
  if (!closing_ && isTouched(skip_) && skip_->getOpacity() == 255) {
    // 254 looks like 255 but fails the test above, so a second tap starts nothing.
    skip_->setOpacity(254);
    dimmer_->stopAllActions();
    // Also drops the pending introClose, so closeStep runs only once.
    unscheduleAllCallbacks();
    stopAllActions();
    engine::Audio& audio = engine::Audio::instance();
    audio.stopAllEffects();
    audio.playEffect("Other button.mp3");
    BouncingJelly(skip_, 0.2f, 0.0f);
    skip_->runAction(engine::Sequence::create(engine::DelayTime::create(0.4f),
                                              engine::CallFunc::create([this] { closeStep(); })));
  }
  return true;
}

void IntroductionScreen::closeStep() {
  float x = engine::Director::instance().getWinSize().width / 2;
  // The move lasts 0 s, so after the wait the picture jumps to y 2000 rather than gliding there.
  picture_->runAction(
      engine::Sequence::create(engine::DelayTime::create(0.5f),
                               engine::EaseBackInOut::create(engine::MoveTo::create(0, {x, 2000})),
                               engine::CallFunc::create([this] {
                                 // The card goes with its parent's child list; keep it until this
                                 // step is done.
                                 engine::RefPtr<IntroductionScreen> keep(this);
                                 // Must come before removeFromParent, because ReplaceView finds
                                 // the screen through getParent.
                                 ReplaceView();
                                 if (touchListener_) touchListener_->setSwallowTouches(false);
                                 removeFromParent();
                               })));
}

void IntroductionScreen::ReplaceView() {
  // A parent that is not a ScreenLayer makes the cast null, and the close is then reported to
  // nobody.
  if (auto* screen = dynamic_cast<ScreenLayer*>(getParent())) screen->IntroductionClosed(card_);
}
