/*
 * Draws the level map and walks a pin along it to the level the player taps, then starts that
 * level. is_Level is both the progress shown on opening and the target of a walk: takeLevel
 * overwrites it, and move_Pin or move_Pin_Back with endWalkStep go spot by spot until walkIndex_
 * reaches it. arrive then hands over to navigation, which either replaces the scene or, when the
 * level has none, calls unlockMap to undo what takeLevel locked. Delays running on the background
 * sprite serve as the busy flag that holds off the back key.
 */
#include "game/shell/level_screen.h"

#include <algorithm>
#include <string>

#include "game/foundation/custom_actions.h"
#include "game/foundation/demo_class.h"
#include "game/foundation/design_space.h"
#include "game/foundation/feedback_effects.h"
#include "game/foundation/game_state.h"
#include "game/foundation/level_registry.h"
#include "game/foundation/more_app_btn_common.h"
#include "game/foundation/node_builders.h"
#include "game/foundation/particle_bursts.h"
#include "game/foundation/round_fade_transition.h"
#include "game/foundation/scene_replacement.h"
#include "game/foundation/sound_cues.h"
#include "game/foundation/yes_no_popup.h"
#include "game/shell/character_selection.h"
#include "game/shell/main_screen.h"
#include "platform/engine/actions.h"
#include "platform/engine/animate.h"
#include "platform/engine/audio.h"
#include "platform/engine/director.h"
#include "platform/engine/layer.h"
#include "platform/engine/log.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/random.h"
#include "platform/engine/sprite.h"

namespace {
using engine::Vec2;

// Pin spots and level buttons, in design points; spot 11 is the pin's place after the last level.
constexpr Vec2 kSpotPoints[Level_Screen::kSpots] = {{199, 247}, {382, 345}, {522, 318}, {664, 231},
                                                    {877, 241}, {993, 345}, {895, 417}, {820, 513},
                                                    {959, 610}, {818, 695}, {637, 713}, {599, 528}};
constexpr Vec2 kButtonPoints[Level_Screen::kButtons] = {
    {127, 183}, {308, 279}, {443, 258}, {585, 175}, {800, 183}, {953, 279},
    {821, 354}, {752, 450}, {915, 543}, {764, 628}, {576, 647}};

// Waypoints between spot k - 1 and spot k, in the forward order.
const std::vector<Vec2> kLegWaypoints[Level_Screen::kSpots] = {
    {},           {},
    {{436, 358}}, {},
    {{740, 150}}, {{976, 149}, {1083, 246}},
    {},           {{757, 452}},
    {},           {{1055, 639}, {926, 726}},
    {{705, 724}}, {{517, 623}, {562, 593}, {513, 557}}};

constexpr float kWaypointSeconds = 0.1f;
constexpr float kSpotSeconds = 0.5f;

constexpr Vec2 kHousePoints[] = {{1037, 410}, {-3, 580},  {121, 594}, {396, 480}, {598, 294},
                                 {875, 244},  {860, 596}, {222, 643}, {330, 88},  {700, 567}};
constexpr Vec2 kStonePoints[] = {{766, 689}, {953, 715}, {722, 351}, {350, 231}};
constexpr Vec2 kSwayingTreePoints[] = {{381, 678}, {460, 656}, {539, 659},  {728, 681},
                                       {824, 692}, {929, 714}, {1006, 694}, {1034, 629}};
constexpr Vec2 kStillTreePoints[] = {{589, 818}, {929, 794}};
constexpr Vec2 kBushPoints[] = {{93, 245}, {203, 441}, {257, 325}, {300, 659}, {386, 637},
                                {131, 8},  {433, 13},  {557, 58},  {878, 395}, {583, 513}};

constexpr const char* kResetQuestion =
    "Your data will be lost. Are you sure you want to reset the game?";
constexpr const char* kMoveKey = "move_Pin";
constexpr const char* kMoveBackKey = "move_Pin_Back";
constexpr const char* kStartLevelKey = "StartLevel";
constexpr const char* kReplaceKey = "LevelScreenReplace";
constexpr const char* kCloseResetKey = "CloseReset";
constexpr const char* kShowMoreKey = "ShowMoreButton";

// The level index a table is read with: the next level kept within 0 to 11.
int ClampedNextLevel() {
  return std::clamp(is_Level, 0, Level_Screen::kSpots - 1);
}

// A tree rocking between -5 and +5 degrees, its pauses drawn once when the action is built.
engine::Action* Sway() {
  // The pause is a whole number of seconds from 1 to 5, and each swing takes 1 to 2 s: a draw of
  // 2147483648, half the 32-bit range, gives 1.5 s. Separate draws for each call keep the trees
  // from rocking in step.
  engine::Random& random = engine::Random::instance();
  float pause = static_cast<float>(random.next32() % 5 + 1);
  float there = 1.0f + static_cast<float>(random.next32() / 4294967296.0);
  float back = 1.0f + static_cast<float>(random.next32() / 4294967296.0);
  return engine::RepeatForever::create(engine::Sequence::create(engine::DelayTime::create(pause),
                                                                engine::RotateTo::create(there, -5),
                                                                engine::RotateTo::create(back, 5)));
}

// A leg of moves through `waypoints` (0.1 s each) onto `spot` (0.5 s).
engine::Sequence* Leg(const std::vector<Vec2>& waypoints, Vec2 spot) {
  // A leg lasts 0.1 s per waypoint plus 0.5 s; the one to spot 11, with three waypoints, takes 0.8
  // s. An empty list gives a straight move to the spot.
  std::vector<engine::FiniteTimeAction*> moves;
  for (Vec2 point : waypoints)
    moves.push_back(engine::MoveTo::create(kWaypointSeconds, DesignPoint(point)));
  moves.push_back(engine::MoveTo::create(kSpotSeconds, DesignPoint(spot)));
  return engine::Sequence::create(moves);
}

std::string PlainButtonFile(int index) {
  // File numbers start at 1, and the name with "Press" is the plain look: index 0 gives
  // Level_Choise_Press_1.png here and Level_Choise_1.png when highlighted.
  return "Level_Choise_Press_" + std::to_string(index + 1) + ".png";
}

std::string HighlightButtonFile(int index) {
  return "Level_Choise_" + std::to_string(index + 1) + ".png";
}
}  // namespace

engine::Scene* Level_Screen::createScene() {
  return createSceneWith<Level_Screen>();
}

engine::Vec2 Level_Screen::SpotPosition(int index) {
  // Out-of-range indexes are clamped rather than refused, so 15 gives spot 11. getLevelButton
  // differs: it answers null.
  return DesignPoint(kSpotPoints[std::clamp(index, 0, kSpots - 1)]);
}

engine::Vec2 Level_Screen::ButtonPosition(int index) {
  return DesignPoint(kButtonPoints[std::clamp(index, 0, kButtons - 1)]);
}

engine::Sprite* Level_Screen::getLevelButton(int index) const {
  return index >= 0 && index < kButtons ? buttons_[static_cast<size_t>(index)] : nullptr;
}

bool Level_Screen::init() {
  if (!initLayer()) return false;
  engine::Size window = WindowSize();

  MoreAppBTNCommon* moreApps = MoreAppBTNCommon::create();
  addChild(moreApps, 100);
  moreApps->imgMoreAppBTN->setPosition(window.width / 2 - 150, window.height - 80);
  reportScreen();
  quietPromotion();

  DesignFactors design = CurrentDesignFactors();
  float cornerY = window.height - 60 * design.sy;
  home_ = createSprite(this, {"Setting_Home.png", {(60.0f - I5_Width) * design.sx, cornerY}, 20});
  reset_ =
      createSprite(this, {"Setting_Reset.png", {(180.0f - I5_Width) * design.sx, cornerY}, 20});
  playMusic("level  screen music.mp3");
  scheduleOnce([](float) { demoClass::BrivoPromotion_ShowMoreButton(); }, 1.0f, kShowMoreKey);

  mapLayer_ = engine::Layer::create();
  addChild(mapLayer_, 0);
  background_ = createSprite(mapLayer_, {"Level_screen_bg.png", WindowCentre()});
  // Needs background_, which carries the busy delay; for this first second the back key is
  // ignored.
  markBusy(1.0f);
  applyNarrowLayout();

  buildDecorations();
  buildLevelButtons();

  pin_ = createSprite(
      mapLayer_, {"LV_Character" + std::to_string(WhichCharacter) + ".png", SpotPosition(0), 50});
  // restingPoint_ is where takeLevel puts the pin before a walk, so it is updated each time the
  // pin comes to rest.
  restingPoint_ = pin_->getPosition();

  buildLegs();

  scheduleOnce([this](float) { Start_Vocal(); }, 1.0f, "Start_Vocal");
  installKeyBack();
  installTouch();

  pin_->setScale(0);
  // Comes last because it clones the legs, highlights a button and moves the pin, and because it
  // may switch off the touch that installTouch has just set up.
  showStartState();
  return true;
}

void Level_Screen::buildDecorations() {
  for (int i = 0; i < 10; ++i) {
    engine::Sprite* house = createSprite(
        mapLayer_, {"LV_Home_" + std::to_string(i + 1) + ".png", DesignPoint(kHousePoints[i]), 2});
    // Only the third house is animated, swapping its two pictures every 0.1 s.
    if (i == 2) {
      engine::Animation* frames =
          engine::Animation::createWithFiles({"LV_Home_3_1.png", "LV_Home_3.png"}, 0.1f);
      house->runAction(engine::RepeatForever::create(engine::Animate::create(frames)));
    }
  }
  for (Vec2 point : kStonePoints) createSprite(mapLayer_, {"LS_StoneImg.png", point, 1});
  for (Vec2 point : kSwayingTreePoints) {
    engine::Sprite* tree = createSprite(mapLayer_, {"Lv_tree.png", DesignPoint(point), 1});
    tree->setAnchorPoint({0.6f, 0});
    tree->runAction(Sway());
  }
  for (Vec2 point : kStillTreePoints)
    createSprite(mapLayer_, {"Lv_tree1.png", DesignPoint(point), 1});
  for (size_t i = 0; i < std::size(kBushPoints); ++i) {
    int z = (i == 1 || i == 6) ? 2 : 1;
    engine::Sprite* bush =
        createSprite(mapLayer_, {"Lv_tree2.png", DesignPoint(kBushPoints[i]), z});
    bush->setAnchorPoint({0.6f, 0.2f});
    bush->runAction(Sway());
  }
  for (Vec2 point : kSwayingTreePoints) {
    Vec2 tree = DesignPoint(point);
    Vec2 place{tree.x, tree.y + 50};
    engine::ParticleSystem* leaf =
        AddParticle(mapLayer_, "GreenLeafTree1.plist", place, false, false, 1);
    // Skipped before either list grows: unlockMap pairs leaves_ and leafPlaces_ by index, so both
    // must get their entries together.
    if (!leaf) continue;
    leaf->setScale(0.2f);
    leaves_.push_back(leaf);
    leafPlaces_.push_back(place);
  }
}

void Level_Screen::buildLevelButtons() {
  for (int j = 0; j < kButtons; ++j) {
    engine::Sprite* button = createSprite(mapLayer_, {PlainButtonFile(j), ButtonPosition(j), 2});
    button->setScale(0);
    // Buttons pop up one after another: the first starts at 0.5 s, the last (j = 10) at 1.7 s and
    // is full size at 2.2 s, before the pin appears at 2.5 s.
    float delay = 0.5f + 0.12f * static_cast<float>(j);
    button->runAction(
        engine::Sequence::create(engine::DelayTime::create(delay),
                                 engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, 1.0f))));
    runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                       SoundAction::create("tool entry in panel.mp3", 0.18f, 1)));
    buttons_[static_cast<size_t>(j)] = button;
  }
}

void Level_Screen::buildLegs() {
  // The legs are kept as templates and cloned for each run, so the same leg can be walked again.
  // Leg 0 has no spot before it and therefore no waypoints.
  forwardLegs_[0] = Leg({}, kSpotPoints[0]);
  for (int k = 1; k < kSpots; ++k) forwardLegs_[k] = Leg(kLegWaypoints[k], kSpotPoints[k]);
  for (int k = 0; k + 1 < kSpots; ++k) {
    // backLegs_[k] leads from spot k + 1 to spot k, so it takes the waypoints of forward leg k + 1
    // in reverse. backLegs_[10] passes (513, 557), (562, 593) and (517, 623) before it reaches
    // spot 10.
    std::vector<Vec2> reversed(kLegWaypoints[k + 1].rbegin(), kLegWaypoints[k + 1].rend());
    backLegs_[k] = Leg(reversed, kSpotPoints[k]);
  }
  // No spot lies beyond the last one, so this entry only fills the array with a direct move.
  backLegs_[kSpots - 1] = Leg({}, kSpotPoints[kSpots - 1]);
}

void Level_Screen::showStartState() {
  int next = ClampedNextLevel();
  // The flag is spent as soon as the map opens; a flag with level 0 (no level played) is none.
  bool afterPrize = is_Level_got_Price && next >= 1;
  is_Level_got_Price = false;
  if (next >= kButtons) return;  // every level closed: no pin, no highlight, touch on
  DisableTouch();
  auto popUp = [] {
    return engine::EaseElasticOut::create(engine::ScaleTo::create(0.5f, 1.0f), 0.5f);
  };
  if (afterPrize) {
    // The pin is still at scale 0, so it gets to the previous spot unseen and then walks the new
    // leg in view. With next = 4 it reaches spot 3 after 0.5 s, pops up from 2.5 to 3.0 s, passes
    // one waypoint and stands on spot 4 at about 3.6 s, when the button lights up and touch
    // returns.
    pin_->runAction(forwardLegs_[next - 1]->clone());
    pin_->runAction(engine::Sequence::create(engine::DelayTime::create(2.5f), popUp(),
                                             forwardLegs_[next]->clone(),
                                             engine::CallFunc::create([this, next] {
                                               highlight(next);
                                               restingPoint_ = pin_->getPosition();
                                               EnableTouch();
                                             })));
    return;
  }
  highlight(next);
  // Without a prize the pin goes straight to its spot while hidden and only pops up there; touch
  // returns at about 3 s.
  pin_->runAction(forwardLegs_[next]->clone());
  pin_->runAction(engine::Sequence::create(engine::DelayTime::create(2.5f), popUp(),
                                           engine::CallFunc::create([this] {
                                             restingPoint_ = pin_->getPosition();
                                             EnableTouch();
                                           })));
}

void Level_Screen::highlight(int index) {
  if (engine::Sprite* button = getLevelButton(index))
    button->setTexture(HighlightButtonFile(index));
}

bool Level_Screen::isBusy() const {
  // Any action on the background counts as busy, so nothing but markBusy should run one on it.
  return background_->getNumberOfRunningActions() > 0;
}

void Level_Screen::markBusy(float seconds) {
  // Delays overlap rather than replace each other, so the map is busy until the longest one ends
  // or the background's actions are stopped.
  background_->runAction(engine::DelayTime::create(seconds));
}

void Level_Screen::runLeg(engine::Sequence* leg, bool forward) {
  // Runs a clone of the leg and reports its end to endWalkStep, which decides whether another leg
  // follows.
  pin_->runAction(engine::Sequence::create(
      leg->clone(), engine::CallFunc::create([this, forward] { endWalkStep(forward); })));
}

void Level_Screen::move_Pin() {
  runLeg(forwardLegs_[static_cast<size_t>(std::clamp(walkIndex_ + 1, 0, kSpots - 1))].get(), true);
}

void Level_Screen::move_Pin_Back() {
  runLeg(backLegs_[static_cast<size_t>(std::clamp(walkIndex_ - 1, 0, kSpots - 1))].get(), false);
}

void Level_Screen::endWalkStep(bool forward) {
  restingPoint_ = pin_->getPosition();
  engine::log("Pin at spot %d", forward ? walkIndex_ + 1 : walkIndex_ - 1);
  // walkIndex_ is still the spot this leg started from, so the walk is over when it is one short
  // of the target. From 2 to 5 the legs start at 2, 3 and 4, and 4 equals is_Level - 1; from 5 to
  // 3 they start at 5 and 4, and 4 equals is_Level + 1. The direction must match the target, or
  // the equality is missed.
  int last = forward ? is_Level - 1 : is_Level + 1;
  if (walkIndex_ != last) {
    walkIndex_ += forward ? 1 : -1;
    if (forward) {
      // The next leg starts from a zero-delay callback, not from inside the sequence that is just
      // finishing.
      scheduleOnce([this](float) { move_Pin(); }, 0, kMoveKey);
    } else {
      scheduleOnce([this](float) { move_Pin_Back(); }, 0, kMoveBackKey);
    }
    return;
  }
  unschedule(forward ? kMoveKey : kMoveBackKey);
  pin_->stopAllActions();
  arrive();
}

void Level_Screen::arrive() {
  // Clamped to the buttons, since is_Level may be 11 once the last level is done while there are
  // only 11 buttons, 0 to 10.
  int level = std::clamp(is_Level, 0, kButtons - 1);
  engine::Sprite* button = buttons_[static_cast<size_t>(level)];
  highlight(level);
  BouncingJelly(button, 0.2f, 0);
  demoClass::BrivoPromotion_HideMoreButton();
  markBusy(50.0f);
  AddParticle(mapLayer_, "ToolApplyParticle.plist", button->getPosition(), false, false, 100);
  engine::Audio::instance().playEffect("ToolApplyParticle.mp3");
  // Half a second leaves the bounce and the burst time to show. The level is captured by value,
  // and WhichLevel is written just before navigation reads it.
  scheduleOnce(
      [this, level](float) {
        WhichLevel = level;
        navigation(level);
      },
      0.5f, kStartLevelKey);
}

void Level_Screen::navigation(int) {
  // The parameter is ignored: WhichLevel decides, so it has to be set before the call.
  if (WhichLevel < 0 || WhichLevel >= kButtons) return;
  engine::Scene* first = MakeLevelScene(WhichLevel);
  // Without a scene the player stays on the map. is_Level and the pin keep the new level, so the
  // next walk starts from there.
  if (!first) {
    engine::log("Level %d has no scene yet; the map stays", WhichLevel + 1);
    unlockMap();
    return;
  }
  DisableTouch();
  DisableKeyBack();
  ReplaceScene(RoundFadeTransition::create(0.5f, first));
}

void Level_Screen::unlockMap() {
  // Undoes the lock from takeLevel: full opacity makes the buttons tappable again, the leaves
  // return from their parking point and restart, and stopping the background's actions ends the 50
  // s busy time early.
  for (engine::Sprite* button : buttons_) button->setOpacity(255);
  for (size_t i = 0; i < leaves_.size(); ++i) {
    leaves_[i]->setPosition(leafPlaces_[i]);
    leaves_[i]->resetSystem();
  }
  background_->stopAllActions();
  EnableTouch();
}

void Level_Screen::Appreciation() {
  engine::Audio::instance().stopAllEffects();
  // This also cancels a level start or a return to the title that is still waiting.
  unscheduleAllCallbacks();
  // The number would choose a praise line; the map has none to play.
  [[maybe_unused]] uint32_t praise = engine::Random::instance().next32() % 5 + 1;
}

void Level_Screen::ToolTouchEnd() {
  ShowOnShare();
}

void Level_Screen::ShowOnShare() {
  if (home_) home_->setVisible(true);
}

void Level_Screen::HideOnShare() {
  if (home_) home_->setVisible(false);
}

bool Level_Screen::onTouchBegan(engine::Touch* touch, engine::Event*) {
  recordTouch(touch);
  // The reset question comes first, so a touch it takes cannot reach the map's buttons as well.
  if (takeQuestionTouch()) return false;
  // An opacity of 255 means Home is still live. The tap sets it to 254, which looks the same but
  // blocks a second tap during the 0.6 s before the scene changes.
  if (isTouched(home_) && home_->getOpacity() == 255) {
    DisableTouch();
    TapButtonSound();
    demoClass::BrivoPromotion_HideMoreButton();
    markBusy(3.0f);
    home_->setOpacity(254);
    BouncingJelly(home_, 0.2f, 0);
    scheduleOnce([this](float) { LevelScreenReplace(); }, 0.6f, kReplaceKey);
    return true;
  }
  if (isTouched(reset_)) {
    TapButtonSound();
    demoClass::BrivoPromotion_HideMoreButton();
    // Holds off the back key for 3 s while the question opens.
    markBusy(3.0f);
    BouncingJelly(reset_, 0.2f, 0);
    createYESNO();
    return false;
  }
  for (int i = 0; i < kButtons; ++i) {
    engine::Sprite* button = buttons_[static_cast<size_t>(i)];
    // The same 255 test: takeLevel puts all the level buttons at 254, and unlockMap makes them
    // live again.
    if (button->getOpacity() == 255 && isTouched(button)) {
      takeLevel(i);
      break;
    }
  }
  return true;
}

void Level_Screen::takeLevel(int index) {
  // Whatever follows leads to another scene, so no second tap may start anything.
  DisableTouch();
  chosenButton_ = index;
  TapSound();
  // 50 s outlast even the longest walk, from spot 11 back to 0, which is 11 spots and 11 waypoints
  // or about 6.6 s.
  markBusy(50.0f);
  for (engine::Sprite* button : buttons_) button->setOpacity(254);
  for (engine::ParticleSystem* leaf : leaves_) {
    leaf->stopSystem();
    leaf->setPosition(kParkingPoint);
  }
  demoClass::BrivoPromotion_HideMoreButton();
  // All buttons go back to the plain look, so the one that arrive highlights is the only one lit.
  for (int i = 0; i < kButtons; ++i)
    buttons_[static_cast<size_t>(i)]->setTexture(PlainButtonFile(i));
  pin_->setPosition(restingPoint_);

  // Read before is_Level is overwritten, because the walk starts at the old level. Choosing an
  // earlier level lowers is_Level for good: with 7 next, a tap on 3 walks back and leaves 3 as the
  // level the map stands at.
  int old = ClampedNextLevel();
  walkIndex_ = old;
  is_Level = index;
  if (index > old) {
    move_Pin();
  } else if (index < old) {
    move_Pin_Back();
  } else {
    // A tap on the current level needs no walk. A leg in either direction would start past the
    // target, and endWalkStep would not see its end condition met.
    pin_->stopAllActions();
    arrive();
  }
}

void Level_Screen::createYESNO() {
  openQuestion(kResetQuestion);
}

void Level_Screen::answeredYes(YesNoPopup& popup) {
  DisableTouch();
  DisableKeyBack();
  demoClass::BrivoPromotion_HideMoreButton();
  TapSound();
  // The run is reset at the tap, before the fade begins. Slots 1 to 3 are cleared and slot 0 is
  // left alone.
  FinalTotalScore[1] = FinalTotalScore[2] = FinalTotalScore[3] = 0;
  WhichCharacter = 1;
  is_Level = 0;
  BouncingJelly(popup.getYes(), 0.2f, 0);
  scheduleOnce(
      [](float) {
        ReplaceScene(RoundFadeTransition::create(1.0f, CharacterSelection::createScene()));
      },
      0.4f, kCloseResetKey);
}

void Level_Screen::closedOnNo() {
  demoClass::BrivoPromotion_ShowMoreButton();
  runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                     SoundAction::create("panel exit.mp3", 0.52f, 0)));
}

void Level_Screen::LevelScreenReplace() {
  leaveForTitle(1.5f);
}

void Level_Screen::leaveForTitle(float fadeSeconds) {
  DisableTouch();
  DisableKeyBack();
  // Old busy delays are cleared before the new one of 100 s starts; in the other order the stop
  // would remove it too. That delay keeps a second back key from starting another fade.
  background_->stopAllActions();
  markBusy(100.0f);
  stopAllActions();
  // Drops whatever is still waiting, such as a level start, so that it cannot replace the scene
  // during the fade.
  unscheduleAllCallbacks();
  unscheduleUpdate();
  engine::Audio::instance().stopAllEffects();
  ReplaceScene(RoundFadeTransition::create(fadeSeconds, MainScreen::createScene()));
}

void Level_Screen::onKeyReleased(engine::KeyCode key, engine::Event*) {
  // While the map is busy the key is dropped, not remembered: during the first second, for 3 s
  // after Home or Reset, and throughout a walk.
  if (key != engine::KeyCode::Back || isBusy()) return;
  leaveForTitle(1.0f);
}

void Level_Screen::onTouchMoved(engine::Touch* touch, engine::Event*) {
  recordTouch(touch);
}

void Level_Screen::onTouchEnded(engine::Touch* touch, engine::Event*) {
  recordTouch(touch);
  // Brings Home back if HideOnShare has hidden it, but not while the map is busy.
  if (!isBusy()) home_->setVisible(true);
}
