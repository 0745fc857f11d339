/*
 * Runs the title scene from its build-up to the jump into the game. init creates the nodes and
 * queues the timed work: voice and music after one second, a repeating idle pulse, and a per-frame
 * check that squeezes the scene once. Touches enter through onTouchBegan, which hands them to one
 * tap method; the title's tag serves as its lock, and the two switches keep their state in globals
 * that outlive the scene. Play cancels the queued starts, blocks touch and lets leave choose the
 * next scene.
 */
#include "game/shell/main_screen.h"

#include "game/foundation/demo_class.h"
#include "game/foundation/design_space.h"
#include "game/foundation/feedback_effects.h"
#include "game/foundation/game_state.h"
#include "game/foundation/more_app_btn_common.h"
#include "game/foundation/node_builders.h"
#include "game/foundation/node_value_actions.h"
#include "game/foundation/particle_bursts.h"
#include "game/foundation/plain_sprite.h"
#include "game/foundation/random_draws.h"
#include "game/foundation/round_fade_transition.h"
#include "game/foundation/scene_replacement.h"
#include "game/foundation/sound_cues.h"
#include "game/foundation/stage_lights.h"
#include "game/shell/character_selection.h"
#include "game/shell/level_screen.h"
#include "platform/engine/actions.h"
#include "platform/engine/audio.h"
#include "platform/engine/director.h"
#include "platform/engine/label.h"
#include "platform/engine/settings.h"
#include "platform/engine/sprite.h"
#include "platform/engine/transition_fade.h"
#include "platform/engine/url_opener.h"

namespace {
// The contestants' feet, the eye blinks on each, in the contestant's space.
constexpr engine::Vec2 kContestantAt[3] = {{383, 229}, {192, 231}, {279, 200}};
constexpr engine::Vec2 kEyeBlinkAt[3] = {{84, 467}, {58, 460}, {91, 498}};
// Taps on the title count only inside this rectangle of the layer's space.
constexpr engine::Rect kTitleTapArea{{541, 341}, {480, 300}};
constexpr float kTitleLockSeconds = 5.02f;

// The title keeps kTitleLockedTag until the voice has played, then takes tag 1.
engine::Action* unlockTitleLater() {
  // Runs on the title beside its other actions. Start_Vocal fires 1 s after init, so the first
  // unlock comes at about 1 + 5.02 = 6.02 s.
  return engine::Sequence::create(engine::DelayTime::create(kTitleLockSeconds),
                                  TagChangeAction::create(1));
}
}  // namespace

engine::Scene* MainScreen::createScene() {
  return createSceneWith<MainScreen>();
}

MainScreen::~MainScreen() = default;

bool MainScreen::init() {
  if (!initLayer()) return false;
  reportScreen(kAnalyticsName);
  quietPromotion();
  // Stays true until tapPlay clears it.
  isMainScreen = true;
  engine::Audio::instance().preloadEffect(kTitleVoice);

  engine::Size window = WindowSize();
  background_ = createSprite(this, {"MS_Bg.png", WindowCentre()});
  applyNarrowLayout();

  buildContestants();
  AddStageLights(this, 4);
  buildTitle();

  rays_ = createSprite(this, {"MS_Rays.png", DesignPoint(544, 233)});
  rays_->runAction(engine::RepeatForever::create(engine::RotateBy::create(5.0f, 360)));
  play_ = createSprite(this, {"MS_Play.png", DesignPoint(538, 236)});

  buildSwitches();

  schedule(&MainScreen::IdleEffect, 2.0f, 155, 5.0f);
  // The string keys matter: tapPlay cancels these two callbacks by the same names, so a renamed
  // key must be changed in both places.
  scheduleOnce([this](float) { Start_Vocal(); }, 1.0f, "Start_Vocal");
  scheduleOnce([this](float) { ShowPopup(); }, 1.0f, "ShowPopup");

  installKeyBack();
  installTouch();
  // If an earlier screen left the dispatcher disabled, no tap would reach this one.
  engine::Director::instance().getEventDispatcher().setEnabled(true);

  privacy_ = engine::Label::createWithTTF("Privacy Policy", "Marker Felt.ttf", 32);
  privacy_->enableBold();
  privacy_->setPosition(kParkingPoint);
  addChild(privacy_, 20);
  privacy_->setTextColor({0, 0, 0, 255});
  privacy_->setPosition(DesignPoint(829, 168));

  moreApps_ = MoreAppBTNCommon::create();
  if (moreApps_) {
    addChild(moreApps_, 100);
    // Uses the raw window width and a fixed height of 100, not design units, so the button stays
    // at the right edge on any window.
    moreApps_->imgMoreAppBTN->setPosition(window.width, 100);
  }

  // Runs every frame because the squeeze needs a running scene, and during init this layer is not
  // yet part of one.
  schedule(&MainScreen::ViewScaleFirstTime);
  return true;
}

void MainScreen::buildContestants() {
  shadow_ = createPlainSprite(this, "MS_CharacterShadow.png", {294, 284}, 1);
  for (int i = 0; i < 3; ++i) {
    std::string number = std::to_string(i + 1);
    engine::Sprite* contestant =
        createPlainSprite(this, "MS_Character" + number + ".png", kContestantAt[i], 1);
    // Scaling works around the anchor, so with it near the bottom the breathing stretches the body
    // upwards while the feet stay put.
    contestant->setAnchorPoint({0.5f, 0.1f});
    // The delay is drawn once per contestant, which gives each its own rhythm. The stretch is 0.4
    // % of the height and returns to exactly 1.0, so nothing builds up over the loops.
    contestant->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(2.0f + RandomFraction()),
        engine::ScaleTo::create(0.5f, 1.0f, 1.004f), engine::ScaleTo::create(0.5f, 1.0f, 1.0f))));
    contestants_[i] = contestant;

    engine::Sprite* blink =
        createPlainSprite(contestant, "MS_EB" + number + ".png", kEyeBlinkAt[i], 1);
    // Hidden at first so that the closed eyes show just during the Blink action. As a child of the
    // contestant the picture follows its breathing.
    blink->setVisible(false);
    blink->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(2.0f + 2.0f * RandomUnitFraction()),
                                 engine::Blink::create(0.3f, 1))));
    eyeBlinks_[i] = blink;
  }
}

void MainScreen::buildTitle() {
  title_ = createSprite(this, {"MS_Title.png", DesignPoint(669, 490)});
  title_->setScale(0);
  title_->setTag(kTitleLockedTag);
  title_->stopAllActions();
  // The title pops in from scale 0 and is full size at 0.5 + 1.0 = 1.5 s.
  title_->runAction(
      engine::Sequence::create(engine::DelayTime::create(0.5f),
                               engine::EaseBackInOut::create(engine::ScaleTo::create(1.0f, 1.0f))));
  // Runs in parallel with the entry. Its first ScaleTo starts after 2.0 + 0.5 + 1.0 + 0.5 = 4.0 s,
  // well after the entry has ended, so the two do not fight over the scale. The turns add up to 5
  // - 10 + 5 = 0 degrees, so the title does not drift.
  title_->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::DelayTime::create(2.0f), engine::RotateBy::create(0.5f, 5),
      engine::RotateBy::create(1.0f, -10), engine::RotateBy::create(0.5f, 5),
      engine::ScaleTo::create(0.3f, 1.1f), engine::ScaleTo::create(0.2f, 0.95f),
      engine::ScaleTo::create(0.1f, 1.0f))));
}

void MainScreen::buildSwitches() {
  DesignFactors design = CurrentDesignFactors();
  float x = 58 * design.sx - static_cast<float>(I5_Width);
  musicSwitch_ = createSprite(this, {"Setting_SoundOn.png", {x, 700 * design.sy}, 1});
  voiceSwitch_ = createSprite(this, {"Setting_VocalOn.png", {x, 585 * design.sy}, 1});
  engine::Audio& audio = engine::Audio::instance();
  // Both switches are created with their "on" pictures; a stored "off" then changes picture and
  // volume together. When a switch is on, the volume is left as it is.
  if (!isPlayVocal) {
    voiceSwitch_->setTexture("Setting_VocalOff.png");
    audio.setEffectsVolume(0.0f);
  }
  if (!isPlayBackground) {
    musicSwitch_->setTexture("Setting_SounOff.png");
    audio.setBackgroundMusicVolume(0.0f);
  }
}

void MainScreen::Start_Vocal() {
  engine::Audio::instance().playEffect(kTitleVoice);
  title_->runAction(unlockTitleLater());
}

void MainScreen::ShowPopup() {
  demoClass::BrivoPromotion_ShowHomeScreenPopup(true);
  isFirstTime = true;
  demoClass::BrivoPromotion_ShowMoreButton();
  // Started even when the music switch is off, because that switch works on the volume alone.
  // Turning it on later makes the running music audible at once.
  playMusic("main screen music.mp3");
}

void MainScreen::IdleEffect(float) {
  for (engine::Node* node :
       {static_cast<engine::Node*>(play_), static_cast<engine::Node*>(title_),
        static_cast<engine::Node*>(voiceSwitch_), static_cast<engine::Node*>(musicSwitch_)}) {
    // Fresh durations for each node keep the four pulses out of step: a draw of 0.5 gives 0.15 +
    // 0.4 * 0.5 = 0.35 s. The pulse ends at an absolute scale of 1.0, so these nodes must have 1.0
    // as their normal size.
    float down = 0.15f + 0.4f * RandomUnitFraction();
    float up = 0.15f + 0.4f * RandomUnitFraction();
    node->runAction(engine::Sequence::create(engine::ScaleTo::create(down, 0.95f),
                                             engine::ScaleTo::create(up, 1.0f)));
  }
}

void MainScreen::ViewScaleFirstTime(float) {
  engine::Scene* running = engine::Director::instance().getRunningScene();
  // Without a running scene nothing is marked as done, and the next frame tries again. The flag is
  // global, so a title screen opened later leaves the scale alone.
  if (!running || isFirstTimeScale) return;
  isFirstTimeScale = true;
  unschedule(&MainScreen::ViewScaleFirstTime);
  running->setScaleY(kBannerScaleY);
  engine::Settings& settings = engine::Settings::instance();
  settings.setFloat("Scale_Ratio", kBannerScaleY);
  settings.flush();
}

bool MainScreen::onTouchBegan(engine::Touch* touch, engine::Event*) {
  // Has to come first: isTouched receives no point of its own.
  engine::Vec2 point = recordTouch(touch);
  if (isTouched(privacy_)) {
    engine::openURL(ZEN_PRIVACY_URL);
  } else if (isTouched(voiceSwitch_)) {
    tapVoiceSwitch();
  } else if (isTouched(musicSwitch_)) {
    // The title needs all three conditions: unlocked, hit, and inside x 541 to 1021, y 341 to 641.
    // A touch that fails one of them, such as (560, 300), still goes on to the Play test.
    tapMusicSwitch();
  } else if (title_->getTag() != kTitleLockedTag && isTouched(title_) &&
             kTitleTapArea.containsPoint(point)) {
    tapTitle();
  } else if (isTouched(play_)) {
    tapPlay();
  }
  return true;
}

void MainScreen::tapVoiceSwitch() {
  BouncingJelly(voiceSwitch_, 0.2f, 0.0f);
  Touch_Method(0.5f);
  engine::Audio& audio = engine::Audio::instance();
  if (!isPlayVocal) {
    isPlayVocal = true;
    voiceSwitch_->setTexture("Setting_VocalOn.png");
    audio.setEffectsVolume(1.0f);
    // Comes after the volume is raised, otherwise the click would start muted. Switching off plays
    // no click, since this switch silences all effects, taps and title voice included.
    TapSound();
  } else {
    isPlayVocal = false;
    voiceSwitch_->setTexture("Setting_VocalOff.png");
    audio.setEffectsVolume(0.0f);
  }
}

void MainScreen::tapMusicSwitch() {
  BouncingJelly(musicSwitch_, 0.2f, 0.0f);
  Touch_Method(0.5f);
  engine::Audio& audio = engine::Audio::instance();
  if (!isPlayBackground) {
    isPlayBackground = true;
    // The click belongs to the effects volume, so it is played in both directions and is heard
    // whenever the voice switch is on.
    TapSound();
    audio.setBackgroundMusicVolume(1.0f);
    musicSwitch_->setTexture("Setting_SoundOn.png");
  } else {
    isPlayBackground = false;
    audio.setBackgroundMusicVolume(0.0f);
    TapSound();
    musicSwitch_->setTexture("Setting_SounOff.png");
  }
}

void MainScreen::tapTitle() {
  // Locked before the voice starts, so further taps are ignored for 5.02 s and the voice cannot
  // overlap itself.
  title_->setTag(kTitleLockedTag);
  engine::Audio::instance().playEffect(kTitleVoice);
  title_->runAction(unlockTitleLater());
  // The squash takes 1.5 s in all and ends at scale 1, long before the title unlocks again.
  title_->runAction(engine::Sequence::create(
      engine::ScaleTo::create(0.5f, 0.8f, 0.8f), engine::ScaleTo::create(0.4f, 1.0f, 0.8f),
      engine::ScaleTo::create(0.3f, 0.85f, 1.0f), engine::ScaleTo::create(0.2f, 1.0f, 0.75f),
      engine::ScaleTo::create(0.1f, 1.0f, 1.0f)));
}

void MainScreen::tapPlay() {
  // Ends an idle pulse that may be under way, which would otherwise pull at the scale during the
  // bounce.
  play_->stopAllActions();
  BouncingJelly(play_, 0.2f, 0.0f);
  engine::Audio& audio = engine::Audio::instance();
  // Cuts off a title voice still playing. It must precede the playEffect below, or it would
  // silence Play's own sound too.
  audio.stopAllEffects();
  AddParticle(this, "ToolApplyParticle.plist", play_->getPosition(), false, true,
              play_->getLocalZOrder() + 1);
  audio.playEffect("ToolApplyParticle.mp3");
  demoClass::BrivoPromotion_HideMoreButton();
  // Without this a second tap in the 0.3 s before leave could start the whole exit again.
  DisableTouch();
  isMainScreen = false;
  // The screen keeps running under the fade; an early Play must not let the title's voice, its
  // music or its "title is showing" call come after it.
  unschedule("Start_Vocal");
  unschedule("ShowPopup");
  scheduleOnce(&MainScreen::leave, 0.3f);
}

void MainScreen::leave(float) {
  // The same isReset choice as the last row of LoadingScene::NextScreen.
  engine::Scene* next = isReset ? CharacterSelection::createScene() : Level_Screen::createScene();
  if (isshowFullAdAtLevelScreenFromService) {
    // Cleared before the ad is shown, so one request gives one ad and the next exit takes the
    // round fade again. The ad path uses a much shorter fade, 0.1 s instead of 0.6 s.
    isshowFullAdAtLevelScreenFromService = false;
    demoClass::ShowFullScreenAd();
    ReplaceScene(engine::TransitionFade::create(0.1f, next));
  } else {
    ReplaceScene(RoundFadeTransition::create(0.6f, next));
  }
}

void MainScreen::onKeyReleased(engine::KeyCode key, engine::Event*) {
  // Other keys are ignored, and this handler itself neither changes the scene nor stops any sound.
  if (key == engine::KeyCode::Back) demoClass::getInstance();
}
