/*
 * Runs a screen in timed stages. Building it leaves the cards at scale 0; closing the introduction
 * card starts the spoken announcement, whose sequence ends by growing the cards and pointing at
 * one. A tap stores the activity number in the global WhichSubLevel[3], and a delayed callback
 * reads it back to look up the farm scene by name and replace this one. Activities count from 1
 * while the card array counts from 0, so activity 2 is cards_[1].
 */
#include "game/shell/activity_selection.h"

#include "game/foundation/design_space.h"
#include "game/foundation/feedback_effects.h"
#include "game/foundation/game_state.h"
#include "game/foundation/hint_animation.h"
#include "game/foundation/node_builders.h"
#include "game/foundation/particle_bursts.h"
#include "game/foundation/plain_sprite.h"
#include "game/foundation/round_fade_transition.h"
#include "game/foundation/scene_registry.h"
#include "game/foundation/scene_replacement.h"
#include "game/foundation/skeleton_queries.h"
#include "game/foundation/sound_action.h"
#include "game/foundation/stage_lights.h"
#include "game/shell/introduction_screen.h"
#include "game/shell/setting_panel.h"
#include "platform/engine/actions.h"
#include "platform/engine/audio.h"
#include "platform/engine/director.h"
#include "platform/engine/random.h"
#include "platform/engine/sprite.h"
#include "platform/skeleton/skeleton_animation.h"

namespace {
// Passed to AddTo and compared in IntroductionClosed; if the two differed, closing the card would
// not run ViewStart.
constexpr int kIntroductionCard = 14;
constexpr engine::Vec2 kStoryAt{511, 557};
constexpr engine::Vec2 kCardAt[ActivitySelection::kActivities] = {
    {347, 584}, {510, 584}, {673, 584}};
constexpr const char* kAnnouncement =
    "In this section, Contestants need to perform extra activities like farming.mp3";
constexpr const char* kOpenKey = "OpenChosenActivity";
}  // namespace

ActivitySelection* ActivitySelection::create() {
  return engine::createAutoreleased<ActivitySelection>();
}

engine::Scene* ActivitySelection::createScene() {
  return createSceneWith<ActivitySelection>();
}

// The names are the keys given to MakeScene; a number outside 1 to 3 gives an empty name.
std::string ActivitySelection::SceneNameOf(int activity) {
  switch (activity) {
    case 1:
      return "AppleView";
    case 2:
      return "CornView";
    case 3:
      return "WheatView";
    default:
      return {};
  }
}

bool ActivitySelection::init() {
  if (!initLayer()) return false;
  openScreen();
  playMusic("2.Teacher In the School.mp3");

  background_ = createPlainSprite(this, "LS_MainBg.png", WindowCentre(), 0);
  hint_ = HintAnimation::create();
  if (hint_) addChild(hint_, 100);
  panel_ = SettingPanel::create();
  if (panel_) addChild(panel_, 1000);
  introduction_ = IntroductionScreen::AddTo(this, kIntroductionCard);
  scheduleOnce([this](float) { Start_Vocal(); }, 1.0f, "Start_Vocal");

  // ViewStart uses the anchor and later the cards, so they must exist before the introduction can
  // be closed.
  Create_PlayArea();
  applyNarrowLayout();
  return true;
}

void ActivitySelection::Create_PlayArea() {
  story_ = createPlainSprite(this, "LS_Story_Screen.png", kStoryAt, 0);
  story_->setOpacity(254);
  createPlainSprite(this, "LS_Story_ScreenLight.png", kStoryAt, 0);
  for (int i = 0; i < kActivities; ++i) {
    cards_[i] =
        createPlainSprite(this, "ACT_ScreenOpt" + std::to_string(i + 1) + ".png", kCardAt[i], 0);
    cards_[i]->setScale(0);
  }
  AddStageLights(this, 4);
  anchor_ =
      createSkeletonAnimation(this, "Anchor_Girl.json", "Anchor_Girl.atlas", 0.6f, {161, 191}, 1);
  HideSlot(anchor_, "MR");
}

void ActivitySelection::IntroductionClosed(int card) {
  if (card == kIntroductionCard) ViewStart();
}

void ActivitySelection::ViewStart() {
  anchor_->setAnimation(1, "Idle_EB", false);
  anchor_->addAnimation(1, "lipsing_1_Step_1", false);
  // The last one loops, since the announcement outlasts it; the callback after the sound sets the
  // next animation.
  anchor_->addAnimation(1, "lipsing_1_Step_2", true);
  // The times add up to kChoiceAt: 1 s of delay, 9 s of sound, then 11.5 - 10 = 1.5 s more. The
  // 10.0 stands for the first two steps and must follow any change to them.
  runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                     SoundAction::create(kAnnouncement, 9.0f, 0),
                                     engine::CallFunc::create([this] {
                                       anchor_->setAnimation(1, "lipsing_1_Step_3", false);
                                       anchor_->addAnimation(1, "Idle_EB", true);
                                     }),
                                     engine::DelayTime::create(kChoiceAt - 10.0f),
                                     engine::CallFunc::create([this] { showChoice(); })));
}

void ActivitySelection::showChoice() {
  story_->setTexture("ACT_Screen.png");
  for (int i = 0; i < kActivities; ++i) {
    // The cards take 0.5, 1.0 and 1.5 s, so they start together and finish from left to right.
    float seconds = 0.5f * static_cast<float>(i + 1);
    cards_[i]->runAction(engine::EaseBackInOut::create(engine::ScaleTo::create(seconds, 1.0f)));
  }
  // The remainder is 0 to 2, a card index; the arrow is only a pointer, and the other cards can be
  // chosen too.
  int pointed = static_cast<int>(engine::Random::instance().next32() % kActivities);
  if (hint_) hint_->ShowArrowHint(cards_[pointed]->getPosition(), 131, 4.0f, 6);
}

bool ActivitySelection::onTouchBegan(engine::Touch* touch, engine::Event*) {
  recordTouch(touch);
  for (int activity = 1; activity <= kActivities; ++activity) {
    if (isTouched(cards_[activity - 1])) {
      choose(activity);
      break;
    }
  }
  return true;
}

void ActivitySelection::choose(int activity) {
  engine::Sprite* card = cards_[activity - 1];
  if (hint_) hint_->HideHint();
  BouncingJelly(card, 0.2f, 0.0f);
  AddParticle(this, "ToolApplyParticle.plist", card->getPosition(), false, false, 1000);
  engine::Audio::instance().playEffect("ToolApplyParticle.mp3");
  // 3 s without touch outlasts the 1 s wait below, so a second tap can't change the number before
  // openChosen reads it.
  Touch_Method(3.0f);
  WhichSubLevel[3] = activity;
  scheduleOnce([this](float) { openChosen(); }, 1.0f, kOpenKey);
}

void ActivitySelection::openChosen() {
  // A farm nobody has registered yet leaves the choice open: touch comes back with the 3 s pause.
  engine::Scene* farm = MakeScene(SceneNameOf(WhichSubLevel[3]));
  if (!farm) return;
  ReplaceScene(RoundFadeTransition::create(1.0f, farm));
}
