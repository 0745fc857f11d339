/*
 * Shows the contestants one page at a time and starts the level map with the one picked. All pages
 * are built at once in the same place, and currentPage_ decides which flag, name and picture are
 * scaled up. The arrows change that number and call ChangePanel, which also sets the arrows'
 * opacity; the touch handler reads the opacity back to decide whether an arrow works, and this
 * keeps the page within 1 to kPages. Leaving goes through a delayed callback, with touch turned
 * off in the meantime.
 */
#include "game/shell/character_selection.h"

#include "game/foundation/demo_class.h"
#include "game/foundation/design_space.h"
#include "game/foundation/feedback_effects.h"
#include "game/foundation/game_state.h"
#include "game/foundation/hint_animation.h"
#include "game/foundation/more_app_btn_common.h"
#include "game/foundation/node_builders.h"
#include "game/foundation/particle_bursts.h"
#include "game/foundation/particle_setup.h"
#include "game/foundation/plain_sprite.h"
#include "game/foundation/random_draws.h"
#include "game/foundation/round_fade_transition.h"
#include "game/foundation/scene_replacement.h"
#include "game/foundation/stage_lights.h"
#include "game/shell/introduction_screen.h"
#include "game/shell/level_screen.h"
#include "game/shell/main_screen.h"
#include "platform/engine/actions.h"
#include "platform/engine/audio.h"
#include "platform/engine/director.h"
#include "platform/engine/sprite.h"

namespace {
// Above the stage lights at 4, below the arrows and the home button at 100.
constexpr int kPageZ = 20;
constexpr engine::Vec2 kFlagAt{255, 566};
constexpr engine::Vec2 kNameAt{245, 362};
constexpr engine::Vec2 kPictureAt{647, 430};

}  // namespace

CharacterSelection* CharacterSelection::create() {
  return engine::createAutoreleased<CharacterSelection>();
}

engine::Scene* CharacterSelection::createScene() {
  return createSceneWith<CharacterSelection>();
}

CharacterSelection::~CharacterSelection() = default;

bool CharacterSelection::init() {
  if (!initLayer()) return false;
  engine::Size window = engine::Director::instance().getWinSize();

  moreApps_ = MoreAppBTNCommon::create();
  if (moreApps_) {
    addChild(moreApps_, 100);
    moreApps_->imgMoreAppBTN->setPosition(window.width, window.height - 80);
  }
  playMusic("1.Choose Your Country View_music.mp3");

  introduction_ = IntroductionScreen::AddTo(this, 1);

  hint_ = HintAnimation::create();
  if (hint_) addChild(hint_, 100);
  if (isIphone5) {
    // Shrinks the layer to 0.8 along the window's longer side only.
    if (window.width > window.height) {
      setScaleX(0.8f);
    } else {
      setScaleY(0.8f);
    }
  }

  openScreen();

  particles_ = ParticleSetup::create();
  if (particles_) addChild(particles_, 100);
  background_ = createPlainSprite(this, "CatWalk_Bg.png", WindowCentre(), 0);
  home_ = createSprite(
      this, {"Setting_Home.png", {60.0f - static_cast<float>(I5_Width), window.height - 65}, 100});
  next_ = createSprite(this, {"Setting_Next.png", DesignPoint(960, 434), 100});
  previous_ = createSprite(this, {"Setting_Prev.png", DesignPoint(58, 434), 100});
  previous_->setOpacity(kDimmedOpacity);

  // ChangePanel, called in there, sets the opacity of both arrows, so they must be created first.
  Create_PlayArea();
  applyNarrowLayout();
  return true;
}

void CharacterSelection::Create_PlayArea() {
  currentPage_ = 1;
  for (int page = 1; page <= kPages; ++page) {
    std::string number = std::to_string(page);
    flags_[page - 1] =
        createPlainSprite(this, "CS_CountryFlag_" + number + ".png", kFlagAt, kPageZ);
    names_[page - 1] =
        createPlainSprite(this, "CS_CountryName_" + number + ".png", kNameAt, kPageZ);
    pictures_[page - 1] =
        createPlainSprite(this, "CS_ImgChar_" + number + ".png", kPictureAt, kPageZ);
    flags_[page - 1]->setScale(0);
    names_[page - 1]->setScale(0);
    pictures_[page - 1]->setScale(0);
  }
  ChangePanel();
  buildUpLights();
  AddStageLights(this, 4);
}

void CharacterSelection::buildUpLights() {
  engine::Sprite* floor = createSprite(this, {"CatWalk_UpLight3.png", DesignPoint(499, 80)});
  // Both times are drawn once, so each round of the loop repeats the same pause and blink.
  float wait = 1.0f + RandomUnitFraction();
  float blink = 1.0f + RandomUnitFraction();
  floor->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::DelayTime::create(wait), engine::Blink::create(blink, 1))));

  struct Swing {
    const char* file;
    engine::Vec2 anchor;
    engine::Vec2 at;
  };
  for (const Swing& swing : {Swing{"CatWalk_UpLight1.png", {0.15f, 0.9f}, {115, 744}},
                             Swing{"CatWalk_UpLight2.png", {0.9f, 0.9f}, {956, 760}}}) {
    engine::Sprite* light = createSprite(this, {swing.file, DesignPoint(swing.at.x, swing.at.y)});
    light->setAnchorPoint(swing.anchor);
    // The second turn undoes the first, so the light is back at its starting angle after 2 s and
    // does not drift.
    light->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::RotateBy::create(1.0f, 50), engine::RotateBy::create(1.0f, -50))));
  }
}

void CharacterSelection::ChangePanel() {
  // Clearing all the pages first means the old one needs no tracking: going from page 2 to 3 hides
  // page 2 at once, and only array index 2 grows.
  for (int page = 0; page < kPages; ++page) {
    flags_[page]->setScale(0);
    names_[page]->setScale(0);
    pictures_[page]->setScale(0);
  }
  for (engine::Sprite* sprite :
       {flags_[currentPage_ - 1], names_[currentPage_ - 1], pictures_[currentPage_ - 1]}) {
    sprite->runAction(engine::EaseBackInOut::create(engine::ScaleTo::create(0.3f, 1.0f)));
  }
  // Opacity doubles as the enabled flag: only a value of 255 lets onTouchBegan accept the arrow.
  // On page 1 the previous arrow is dimmed, so a step to page 0, and with it an index of -1, can't
  // happen.
  previous_->setOpacity(currentPage_ == 1 ? kDimmedOpacity : 255);
  next_->setOpacity(currentPage_ == kPages ? kDimmedOpacity : 255);
}

void CharacterSelection::IntroductionClosed(int card) {
  if (card == 1) ViewStart();
}

void CharacterSelection::ViewStart() {
  demoClass::BrivoPromotion_ShowMoreButton();
  // pick cancels this by its key, so the two strings must match.
  scheduleOnce([this](float) { Start_Vocal(); }, 1.0f, "Start_Vocal");
  if (hint_) {
    hint_->ShowArrowHint(pictures_[0]->getPosition() + engine::Vec2(50, -40), 131, 3.0f, 6);
  }
}

bool CharacterSelection::onTouchBegan(engine::Touch* touch, engine::Event*) {
  recordTouch(touch);
  if (isTouched(home_)) {
    tapHome();
    return false;
  }
  if (next_->getOpacity() == 255 && isTouched(next_)) {
    tapArrow(next_, +1);
    return true;
  }
  if (previous_->getOpacity() == 255 && isTouched(previous_)) {
    tapArrow(previous_, -1);
    return true;
  }
  // The pictures share one position; what tells the hidden ones from the current one is their
  // scale of 0.
  for (int contestant = 1; contestant <= kPages; ++contestant) {
    if (isTouched(pictures_[contestant - 1])) {
      pick(contestant);
      break;
    }
  }
  return true;
}

void CharacterSelection::tapHome() {
  demoClass::BrivoPromotion_HideMoreButton();
  engine::Audio& audio = engine::Audio::instance();
  audio.stopAllEffects();
  stopAllActions();
  // Everything pending is cleared before GoHome is scheduled; done later, this would drop that
  // callback too and the screen would not change. The effects are likewise stopped before the tap
  // sound is played.
  unscheduleAllCallbacks();
  audio.playEffect("Other button.mp3");
  BouncingJelly(home_, 0.2f, 0.0f);
  DisableKeyBack();
  DisableTouch();
  scheduleOnce(
      [](float) { ReplaceScene(RoundFadeTransition::create(1.0f, MainScreen::createScene())); },
      0.5f, "GoHome");
}

void CharacterSelection::tapArrow(engine::Sprite* arrow, int step) {
  // Longer than the 0.3 s growth in ChangePanel, so a page has time to finish growing before the
  // next tap can hide it.
  Touch_Method(0.6f);
  engine::Audio::instance().playEffect("arrow tap character.mp3");
  BouncingJelly(arrow, 0.2f, 0.0f);
  currentPage_ += step;
  ChangePanel();
}

void CharacterSelection::pick(int contestant) {
  engine::Sprite* picture = pictures_[contestant - 1];
  if (hint_) hint_->HideHint();
  isReset = false;
  // Set before the timer is started; the level map is only created 1 s later, when the timer
  // fires.
  WhichCharacter = contestant;
  demoClass::BrivoPromotion_HideMoreButton();
  AddParticle(this, "ToolApplyParticle.plist", picture->getPosition(), false, false, 1000);
  engine::Audio::instance().playEffect("ToolApplyParticle.mp3");
  BouncingJelly(picture, 0.2f, 0.0f);
  // Covers the 1 s wait and the 1 s transition, so no second pick falls in between.
  Touch_Method(3.0f);
  // The call to choose must not come after the choice.
  unschedule("Start_Vocal");
  scheduleOnce(
      [](float) { ReplaceScene(RoundFadeTransition::create(1.0f, Level_Screen::createScene())); },
      1.0f, "GoToLevelMap");
}
