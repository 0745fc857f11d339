/*
 * Runs a whole tap race from a setup table: introduction or short wait, countdown, half-second
 * steps, finish, end card and the change to the next event. The model decides speeds, camera steps
 * and the winner, while this code turns its answers into actions and feeds node positions back to
 * it each frame. Derived races fill scroll_, racers_ and indicator_ in createBG and
 * createCharacters, and the rest relies on these being set. A racer's opacity doubles as his
 * finish flag, and state_ tells the animation code whether the race is on.
 */
#include "game/sports/tap_race.h"

#include "game/foundation/design_space.h"
#include "game/foundation/feedback_effects.h"
#include "game/foundation/game_state.h"
#include "game/foundation/hint_animation.h"
#include "game/foundation/node_builders.h"
#include "game/foundation/particle_setup.h"
#include "game/foundation/plain_sprite.h"
#include "game/foundation/random_draws.h"
#include "game/foundation/round_fade_transition.h"
#include "game/foundation/scene_replacement.h"
#include "game/foundation/sound_cues.h"
#include "game/shell/introduction_screen.h"
#include "game/shell/scene_or_level_map.h"
#include "game/shell/setting_panel_sports.h"
#include "platform/engine/actions.h"
#include "platform/engine/audio.h"
#include "platform/engine/director.h"
#include "platform/engine/label.h"
#include "platform/engine/layer.h"
#include "platform/engine/log.h"
#include "platform/engine/progress_timer.h"
#include "platform/engine/random.h"
#include "platform/engine/sprite.h"

namespace {
// The card sits one step above its dimmer, and the stars lie above both.
constexpr int kEndCardZ = 100000;
constexpr int kCardDimmerZ = 99999;
constexpr int kStarsZ = 1215752192;
constexpr int kClouds = 10;

uint32_t draw32() {
  return engine::Random::instance().next32();
}
// Handed to the model wherever it needs chance, so the model draws from the engine's generator.
const RandomSource kEngineRandom = draw32;
}  // namespace

TapRace::TapRace(const TapRaceSetup& setup)
    : setup_(setup),
      model_(*setup.rules, TapRaceModel::PlayerIndexFor(*setup.rules, WhichCharacter)) {}

bool TapRace::init() {
  if (!initLayer()) return false;
  *setup_.roundPosition = setup_.position;
  if (setup_.introduction > 0) {
    IntroductionScreen::AddTo(this, setup_.introduction, IntroductionScreen::kOverDeepScreen);
  }
  reportScreen();
  quietPromotion();
  playMusic(setup_.music);

  // The exit must exist before createCharacters, where the swimming race hooks into it. Its touch
  // stays off until the countdown has finished.
  levelExit_ = setup_.makeLevelExit();
  addChild(levelExit_, 999);
  levelExit_->DisableTouch();
  hint_ = HintAnimation::create();
  addChild(hint_, 101);

  // The background comes first because it creates scroll_, the parent of the racers and the
  // clouds. Racers, bars and heads must all exist before update() starts using them.
  createBG();
  createCharacters();
  schedule([this](float dt) { CycleAnimation(dt); }, "CycleAnimation");
  create321GO();
  createProgress();

  DesignFactors design = CurrentDesignFactors();
  runButton_ = createPlainSprite(
      this, "BTNRun.png", {950 * design.sx + static_cast<float>(I5_Width), 175 * design.sy}, 100);
  // The button stays at scale 0 until StartRace lets it grow.
  runButton_->setScale(0);

  installKeyBack();
  installTouch();
  scheduleUpdate();
  createClouds();
  if (isIphone5) {
    applyNarrowLayout();
    scroll_->setPositionX(-static_cast<float>(I5_Width));
  }
  // With an introduction, IntroductionClosed starts the countdown instead; starting it here too
  // would run it twice.
  if (setup_.introduction <= 0) scheduleOnce([this](float) { StartView(); }, 1.0f, "StartView");
  return true;
}

void TapRace::IntroductionClosed(int card) {
  if (card == setup_.introduction) StartView();
}

// --- Countdown ----------------------------------------------------------------------------------

void TapRace::StartView() {
  show321GO();
}

void TapRace::create321GO() {
  countdown_.build(this);
}

void TapRace::show321GO() {
  // Runs once GO has gone. Only then can the player leave through the level exit, and the race
  // itself begins after startDelay.
  countdown_.show([this] {
    levelExit_->EnableTouch();
    scheduleOnce(&TapRace::StartRace, setup_.startDelay);
  });
}

// --- Progress bars ------------------------------------------------------------------------------

void TapRace::createProgress() {
  DesignFactors design = CurrentDesignFactors();
  float x = 317 * design.sx + 195;
  progressBack_ = createPlainSprite(this, "CycleProgreeBack.png",
                                    {x, 717 * design.sy + setup_.barsOffsetY}, 10);
  const std::array<const char*, 3> fronts = {
      "CycleProgreeBackFront3.png", "CycleProgreeBackFront2.png", "CycleProgreeBackFront1.png"};
  for (int k = 0; k < 3; ++k) {
    bars_[k] = engine::ProgressTimer::create(SpriteOrEmpty(fronts[k]));
    bars_[k]->setType(engine::ProgressTimer::Type::BAR);
    // A midpoint at the left edge and a change rate along x only make the bar fill from left to
    // right.
    bars_[k]->setMidpoint({0, 0.5f});
    bars_[k]->setBarChangeRate({1, 0});
    bars_[k]->setPercentage(0);
    bars_[k]->setPosition(x, 716 * design.sy + setup_.barsOffsetY);
  }
  // The player's bar is drawn over the others.
  for (int k = 0; k < 3; ++k) {
    if (k != model_.player()) addChild(bars_[k], 11);
  }
  addChild(bars_[model_.player()], 11);
  for (int k = 0; k < 3; ++k) {
    // With a vertical design factor of 1 the running heads stand at 742, 732 and 722, and the
    // swimming heads at 702, 712 and 722.
    float y =
        setup_.headY * design.sy + setup_.headOffsetY + static_cast<float>(k) * setup_.headStepY;
    heads_[k] = createPlainSprite(this, setup_.heads[k], {129 * design.sx + 195, y},
                                  12 + k * setup_.headStepZ);
  }
}

// --- Clouds -------------------------------------------------------------------------------------

float TapRace::cloudHeight() const {
  // A base of 750 and a spread of 18 give 759 for a fraction of one half.
  return setup_.cloudBase + setup_.cloudSpread * RandomFraction();
}

void TapRace::addCloud(float fromX, float toX, float secondsBase, float secondsSpread) {
  engine::Sprite* cloud = createPlainSprite(scroll_, "CommonCloud.png", {fromX, cloudHeight()}, 0);
  float toY = cloudHeight();
  float seconds = secondsBase + secondsSpread * RandomUnitFraction();
  // A cloud drifts in a straight line between two random heights and removes itself on arrival, so
  // clouds don't pile up.
  cloud->runAction(engine::Sequence::create(engine::MoveTo::create(seconds, {toX, toY}),
                                            engine::RemoveSelf::create()));
}

void TapRace::createClouds() {
  // The first ten start 1024 apart, from x = -200 to x = 9016, so the course has clouds from the
  // beginning.
  for (int k = 0; k < kClouds; ++k) addCloud(-200.0f + 1024.0f * k, 16000, 200, 300);
  schedule(&TapRace::createCloud, 5.0f);
}

void TapRace::createCloud(float) {
  // No new clouds are added once a winner is known; those already drifting go on.
  if (finished_) return;
  float x = racers_[model_.player()]->getPositionX();
  // It starts 1000 behind the player's racer and travels 17000 in all.
  addCloud(x - 1000, x + 16000, 200, 100);
}

// --- The race -----------------------------------------------------------------------------------

void TapRace::StartRace(float) {
  runButton_->runAction(engine::Sequence::create(engine::DelayTime::create(setup_.buttonDelay),
                                                 engine::ScaleTo::create(0.2f, 1.0f)));
  indicator_->runAction(engine::Sequence::create(engine::DelayTime::create(setup_.buttonDelay),
                                                 engine::Show::create()));
  hint_->ShowArrowHint(runButton_->getPosition() + engine::Vec2{0, 40}, 0, setup_.hintDelay, 1);
  // Set before startRacers so that the next CycleAnimation call queues running animations and not
  // idle ones.
  state_ = kRacing;
  startRacers();
  // firstTickDelay() is asked only after startRacers, because the horse race's delay depends on
  // the animation set there. The steps repeat every 0.5 s until endRace stops them.
  schedule(&TapRace::CycleMove, 0.5f, -1, firstTickDelay());
}

bool TapRace::onTouchBegan(engine::Touch* touch, engine::Event*) {
  // isTouched takes only the node, so the touch has to be recorded first.
  recordTouch(touch);
  // Any opacity left on the dimmer means the countdown is showing or fading, and taps don't count
  // yet.
  if (countdown_.dimmer()->getOpacity() != 0) return false;
  if (getChildByTag(kCardTag)) {
    // The introduction card has no Start button: a touch while it closes is a miss.
    if (startButton_ && isTouched(startButton_)) startNextEvent();
    return false;
  }
  if (isTouched(runButton_)) tapRun();
  return true;
}

void TapRace::tapRun() {
  hint_->HideHint();
  // A quick tap can arrive while the button is still growing or bouncing; resetting it makes each
  // bounce start from full size.
  runButton_->stopAllActions();
  runButton_->setScale(1);
  BouncingJelly(runButton_, 0.2f, 0);
  engine::Audio::instance().playEffect("sport game common tap.mp3");
  // Each tap restarts the one-second wait, so speed decays only after a full second without a tap,
  // and then once a second.
  unschedule(&TapRace::DicSpeed);
  schedule(&TapRace::DicSpeed, 1.0f, -1, 1.0f);
  model_.tap(kEngineRandom);
}

void TapRace::DicSpeed(float) {
  // The model answers false when nothing is left to decay; the next tap schedules this again.
  if (!model_.decay()) unschedule(&TapRace::DicSpeed);
}

void TapRace::moveRacer(int k) {
  // The move lasts as long as the gap between steps, so steps join into steady motion. The speed
  // is a distance per step: 100 means 200 a second.
  racers_[k]->runAction(engine::MoveBy::create(0.5f, {model_.speed(k), 0}));
}

void TapRace::ticked(int) {}
void TapRace::winnerFound(int) {}
void TapRace::raceEnded() {}

float TapRace::firstTickDelay() const {
  return setup_.firstTick;
}

void TapRace::afterEndStep() {
  scheduleOnce(&TapRace::GameOverPopup, 2.2f);
}
void TapRace::CycleAnimation(float) {}

void TapRace::CycleMove(float) {
  if (setup_.tickSound) engine::Audio::instance().playEffect(setup_.tickSound);
  ++tick_;
  for (int k = 0; k < 3; ++k) {
    // The position is read before the new move is started, so the camera step is based on where
    // the racer stands now.
    float before = racers_[k]->getPositionX();
    moveRacer(k);
    if (k == model_.player()) {
      float step = model_.cameraStep(before);
      if (step != 0) scroll_->runAction(engine::MoveBy::create(0.5f, {step, 0}));
    }
  }
  ticked(tick_);
  // Rivals are paced after all three moves have been started, so the change shows from the next
  // step on.
  model_.paceRivals(kEngineRandom);
  scroll_->setPositionX(model_.clampScroll(scroll_->getPositionX()));
}

void TapRace::update(float) {
  scroll_->setPositionX(model_.clampScroll(scroll_->getPositionX()));
  std::array<float, 3> xs{};
  for (int k = 0; k < 3; ++k) xs[k] = racers_[k]->getPositionX();
  int winner = model_.findWinner(xs);
  if (winner != TapRaceModel::kNoWinner) {
    finished_ = true;
    engine::log("Racer %d wins; the player drives racer %d", winner, model_.player());
    winnerFound(winner);
  }
  for (int k = 0; k < 3; ++k) {
    // The test for 255 marks a racer only once and keeps the end marker's kEnded from being
    // overwritten with kOut.
    if (model_.isOut(xs[k]) && racers_[k]->getOpacity() == 255) racers_[k]->setOpacity(kOut);
  }
  // Checked after the marking above, so a racer who finishes in this frame counts at once.
  if (raceOver()) endRace();
  for (int k = 0; k < 3; ++k) {
    bars_[k]->setPercentage(model_.progress(xs[k]));
    // The head takes its place from the percentage read back from the bar, so the two stay
    // together.
    heads_[k]->setPositionX(TapRaceModel::HeadX(bars_[k]->getPercentage()));
  }
}

bool TapRace::raceOver() const {
  for (engine::Node* racer : racers_) {
    if (racer->getOpacity() != kOut) return false;
  }
  return true;
}

engine::Node* TapRace::endMarker() const {
  // By default all three racers are out when the race ends, so changing one of them is enough to
  // make raceOver() false.
  return racers_[2];
}

void TapRace::endRace() {
  unschedule(&TapRace::CycleMove);
  // update() keeps running for another 0.2 s. Moving the marker from kOut to kEnded makes
  // raceOver() false in those frames, so the end isn't handled again; kEnded must differ from kOut
  // for this.
  endMarker()->setOpacity(kEnded);
  DisableTouch();
  raceEnded();
  scheduleOnce(&TapRace::endStep, 0.2f);
}

void TapRace::endStep(float) {
  unscheduleUpdate();
  // Sends the animation code back to its waiting choices, so the riders and runners stop queuing
  // running animations.
  state_ = kWaiting;
  levelExit_->DisableTouch();
  afterEndStep();
  ParticleSetup* stars = ParticleSetup::create();
  addChild(stars, kStarsZ);
  stars->ResetParticle(true, {engine::Director::instance().getWinSize().width / 2, 100},
                       setup_.starDelay);
}

// --- End card -----------------------------------------------------------------------------------

void TapRace::GameOverPopup(float) {
  DisableTouch();
  engine::Size window = engine::Director::instance().getWinSize();
  DesignFactors design = CurrentDesignFactors();
  card_ = engine::Layer::create();
  // The tag is what onTouchBegan looks for: while the card is there, only its Start button reacts.
  addChild(card_, kEndCardZ, kCardTag);
  // The card waits off screen for 0.1 s and then jumps into place, as its move has a duration of
  // 0. Touch comes back only after that.
  card_->setPositionY(2000);
  card_->runAction(
      engine::Sequence::create(engine::DelayTime::create(0.1f),
                               engine::EaseBackOut::create(engine::MoveTo::create(0, {0, 0})),
                               engine::CallFunc::create([this] {
                                 if (setup_.cardVoice)
                                   engine::Audio::instance().playEffect(setup_.cardVoice);
                                 EnableTouch();
                               })));
  // Added to the screen and not to the card, so the dimmer shows at once and doesn't move with it.
  createPlainSprite(this, "Complete_PopupBg.png", {512, 384}, kCardDimmerZ);

  engine::Sprite* popup = createPlainSprite(card_, "IntroPopup.png", {512, 444}, 0);
  cardText_ = engine::Label::createWithTTF(
      setup_.cardText, "ahronbd_0.ttf", 50, {popup->getContentSize().width - 100, 800},
      engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
  cardText_->setTextColor({0, 0, 255, 255});
  cardText_->setPosition(517, 270);
  card_->addChild(cardText_, 1);

  startButton_ = createPlainSprite(card_, "Setting_Start.png",
                                   {window.width / 2 * design.sx, 190 * design.sy}, 2);
  ScaleInOutEffect(startButton_, setup_.startPulseDelay);
  engine::Label* start = engine::Label::createWithTTF("Start", "ahronbd_0.ttf", 55);
  start->setTextColor({255, 0, 72, 255});
  start->enableGlow({0, 0, 255, 255});
  engine::Size button = startButton_->getContentSize();
  start->setPosition(button.width / 2, button.height / 2);
  // As the button's child, the word pulses and bounces along with it.
  startButton_->addChild(start);
}

void TapRace::startNextEvent() {
  // Old sounds, actions and timers are stopped first; done later, this would also cut off the tap
  // sound and cancel the sequence that changes the scene.
  engine::Audio::instance().stopAllEffects();
  stopAllActions();
  unscheduleAllCallbacks();
  TapSound();
  startButton_->stopAllActions();
  BouncingJelly(startButton_, 0.2f, 0);
  DisableKeyBack();
  // Without touch, a second press during the 0.5 s wait can't move the round on twice.
  DisableTouch();
  runAction(engine::Sequence::create(
      engine::DelayTime::create(0.5f), engine::CallFunc::create([this] {
        // After the running race, for example, the position goes from 1 to 2, the value the
        // swimming race's setup also carries.
        ++*setup_.roundPosition;
        ReplaceScene(RoundFadeTransition::create(1.0f, MakeSceneOrLevelMap(setup_.nextEvent)));
      })));
}
