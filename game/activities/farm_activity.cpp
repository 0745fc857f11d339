/*
 * Sets up a scene in which one tool at a time is dragged, and leaves the tools themselves to the
 * derived farm. init builds the scene but starts no farm: that waits until the introduction card
 * closes and startView is called. Touches then run through pickTool, moveTool and dropTool, with
 * dragged_ telling which tool is held and dragTouch_ which touch holds it. A farm that finishes a
 * tool in the middle of a move calls release, so the later lift of the finger drops nothing. Next
 * cuts in at any moment, stops what is running and replaces the scene.
 */
#include "game/activities/farm_activity.h"

#include <algorithm>
#include "game/foundation/design_space.h"

#include "game/activities/teacher_in_the_school.h"
#include "game/foundation/feedback_effects.h"
#include "game/foundation/game_state.h"
#include "game/foundation/hint_animation.h"
#include "game/foundation/particle_bursts.h"
#include "game/foundation/plain_sprite.h"
#include "game/foundation/random_draws.h"
#include "game/foundation/round_fade_transition.h"
#include "game/foundation/scene_replacement.h"
#include "game/foundation/sound_cues.h"
#include "game/shell/introduction_screen.h"
#include "game/shell/setting_panel.h"
#include "platform/engine/actions.h"
#include "platform/engine/animate.h"
#include "platform/engine/animation.h"
#include "platform/engine/audio.h"
#include "platform/engine/director.h"
#include "platform/engine/log.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/sprite.h"
#include "platform/engine/touch.h"

namespace {
// A raised tool is drawn over the field and the resting tools but still under the Next button and
// the hint (100) and the panel (1000).
constexpr int kHeldZ = 50;
// The key lets restartClouds cancel the cloud schedule without touching other callbacks.
constexpr const char* kCloudKey = "createCloud";

// These are the feet of the trees, because createBg anchors them at the bottom middle.
constexpr engine::Vec2 kTreeAt[] = {{99, 562}, {963, 567}, {815, 622}};

// The windmill, the trees and the passing clouds, which go on moving until the lesson comes.
constexpr const char* kSceneryName = "scenery";

// The node's name is the mark stopAllButScenery looks for; returning the sprite lets the call wrap
// its creation.
engine::Sprite* scenery(engine::Sprite* sprite) {
  sprite->setName(kSceneryName);
  return sprite;
}

// Every action under `node` stops, the node's own included, but the scenery's.
void stopAllButScenery(engine::Node* node) {
  // Returning here spares the whole subtree, so anything hung under a scenery sprite keeps moving
  // as well.
  if (node->getName() == kSceneryName) return;
  node->stopAllActions();
  for (engine::Node* child : node->getChildren()) stopAllButScenery(child);
}
}  // namespace

// The order counts. The farm's createPlayArea and createTools run before panel_, hint_ and
// introduction_ exist, so they cannot use them. touchListener_ is used straight after
// installTouch. The first cloud comes after createTools, because createCloud calls the virtual
// cloudAdded, which may rely on what the farm has built.
bool FarmActivity::init() {
  if (!initLayer()) return false;
  reportScreen();
  quietPromotion();
  playMusic("2.Teacher In the School.mp3");
  phase_ = 0;

  engine::Size window = engine::Director::instance().getWinSize();
  next_ = createPlainSprite(
      this, "SetttingNextBtn.png",
      {window.width - 60.0f + static_cast<float>(I5_Width), window.height - 65.0f}, 100);
  createBg();
  createPlayArea();
  createTools();

  panel_ = SettingPanel::create();
  if (panel_) addChild(panel_, 1000);
  hint_ = HintAnimation::create();
  if (hint_) addChild(hint_, 100);
  introduction_ = IntroductionScreen::AddTo(this, kIntroductionCard);

  installKeyBack();
  installTouch();
  // A touch the system takes away is a tool let go.
  touchListener_->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) {
    onTouchEnded(touch, event);
  };
  engine::Director::instance().getEventDispatcher().setEnabled(true);

  createCloud();
  scheduleClouds();
  applyNarrowLayout();
  return true;
}

void FarmActivity::createBg() {
  sky_ = createPlainSprite(this, "FarmAppleSky.png", {512, 768}, 0);
  sky_->setAnchorPoint({0.5f, 1.0f});
  AddParticle(this, "SkyParticle.plist", {512, 715}, false, false, 0);
  background_ = createPlainSprite(this, "FarmAppleBG.png", WindowCentre(), 2);
  createPlainSprite(this, "ApplewindmilBase.png", {366, 668}, 2);
  engine::Sprite* fan =
      scenery(createPlainSprite(this, "ApplewindmilBaseFan_1.png", {366, 688}, 3));
  std::vector<std::string> frames;
  for (int i = 1; i <= 5; ++i)
    frames.push_back("ApplewindmilBaseFan_" + std::to_string(i) + ".png");
  fan->runAction(engine::RepeatForever::create(
      engine::Animate::create(engine::Animation::createWithFiles(frames, 0.1f))));
  for (int i = 0; i < 3; ++i) {
    engine::Sprite* tree = scenery(
        createPlainSprite(this, "AppleBGTree" + std::to_string(i + 1) + ".png", kTreeAt[i], 3));
    // With the anchor at the foot, the rotation sways the crown while the trunk stays planted.
    tree->setAnchorPoint({0.5f, 0.0f});
    // The random pause is drawn once per tree, so each tree repeats its own rhythm and the three
    // drift out of step.
    tree->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::RotateTo::create(2.0f, -1.0f), engine::RotateTo::create(2.0f, 1.0f),
        engine::DelayTime::create(0.2f + 0.8f * RandomUnitFraction()))));
  }
  createPlainSprite(this, "AppleBGboundry.png", {512, 564}, 4);
}

void FarmActivity::createCloud() {
  // The start and end heights are drawn separately, so a cloud may climb or sink a little on its
  // way across.
  engine::Sprite* cloud =
      scenery(createPlainSprite(this, "CommonCloud.png", {-500, 690 + 60 * RandomFraction()}, 0));
  cloudAdded(cloud);
  float seconds = 30.0f + 20.0f * RandomUnitFraction();
  cloud->runAction(
      engine::Sequence::create(engine::MoveTo::create(seconds, {1500, 690 + 60 * RandomFraction()}),
                               engine::RemoveSelf::create()));
}

void FarmActivity::cloudAdded(engine::Sprite*) {}

engine::ParticleSystem* FarmActivity::stoppedFree(engine::Node* parent, const char* file,
                                                  engine::Vec2 at, int z) {
  engine::ParticleSystem* emitter = AddParticle(parent, file, at, true, false, z);
  if (emitter) emitter->setPositionType(engine::ParticleSystem::PositionType::Free);
  return emitter;
}

void FarmActivity::restart(engine::ParticleSystem* emitter) {
  if (emitter) emitter->resetSystem();
}

void FarmActivity::stop(engine::ParticleSystem* emitter) {
  if (emitter) emitter->stopSystem();
}

void FarmActivity::scheduleClouds() {
  // The interval is drawn once here and then repeats unchanged until restartClouds schedules anew.
  schedule([this](float) { createCloud(); }, 5.0f + 10.0f * RandomUnitFraction(), kCloudKey);
}

void FarmActivity::restartClouds() {
  unschedule(kCloudKey);
  createCloud();
  scheduleClouds();
}

void FarmActivity::IntroductionClosed(int card) {
  if (card == kIntroductionCard && WhichSubLevel[3] == farmChoice()) startView();
}

void FarmActivity::ShowUI() {
  setUI(true);
}

void FarmActivity::HideUI() {
  setUI(false);
}

void FarmActivity::setUI(bool shown) {
  next_->setVisible(shown);
  if (!panel_) return;
  panel_->setVisible(shown);
  if (shown) {
    panel_->EnableTouch();
  } else {
    panel_->DisableTouch();
  }
}

bool FarmActivity::onTouchBegan(engine::Touch* touch, engine::Event*) {
  recordTouch(touch);
  if (isTouched(next_)) {
    // Next is tested before the tools, so it works even while a tool is held. Returning false
    // means the rest of this touch is not followed.
    handOver();
    return false;
  }
  if (dragged_ != 0) {
    // One tool at a time, held by the touch that picked it. A tool that stayed held after its
    // touch lifted is taken up by this one, and picked again when the touch begins on it.
    if (!dragTouch_) {
      dragTouch_ = engine::RefPtr<engine::Touch>(touch);
      pickTool();
    }
    // A second finger is accepted but moves and drops nothing, since the handlers below compare it
    // with dragTouch_.
    return true;
  }
  pickTool();
  if (dragged_ != 0) dragTouch_ = engine::RefPtr<engine::Touch>(touch);
  return true;
}

void FarmActivity::onTouchMoved(engine::Touch* touch, engine::Event*) {
  // With no tool held the test lets any touch through: its point is recorded and nothing moves.
  if (dragged_ != 0 && touch != dragTouch_.get()) return;
  previousTouchPoint_ = convertToNodeSpace(touch->getPreviousLocation());
  touchDelta_ = touch->getDelta();
  recordTouch(touch);
  if (dragged_ != 0) moveTool();
}

void FarmActivity::onTouchEnded(engine::Touch* touch, engine::Event*) {
  if (dragged_ != 0 && touch != dragTouch_.get()) return;
  recordTouch(touch);
  // Cleared first, so that only a stayHeld call made by the dropTool below counts.
  stayHeld_ = false;
  if (dragged_ != 0) dropTool();
  if (stayHeld_ && dragged_ != 0) {
    // A held tool with no touch is the state onTouchBegan recognises as waiting to be taken up
    // again.
    dragTouch_ = {};
  } else {
    release();
  }
  stayHeld_ = false;
}

// Retired tools are matched by address, which keeps a tool out of reach while it is still sliding
// off in its old phase.
bool FarmActivity::mayPick(const engine::Node* tool, int phase) const {
  return phase_ == phase && isTouched(tool) &&
         std::find(retired_.begin(), retired_.end(), tool) == retired_.end();
}

bool FarmActivity::atRest(const engine::Node* tool) {
  return tool->getNumberOfRunningActions() == 0 && tool->getOpacity() == 255;
}

void FarmActivity::usualPick(engine::Node* tool, int number, bool raise) {
  PickSound();
  HideUI();
  if (hint_) hint_->HideHint();
  dragged_ = number;
  // The actions must stop before the place is saved and the tool is moved, or a running move would
  // pull it away from the finger. The saved place is wherever the tool stands now, so a farm that
  // wants its home has to refuse picks while it slides.
  tool->stopAllActions();
  savedPosition_ = tool->getPosition();
  if (raise) {
    savedZ_ = tool->getLocalZOrder();
    tool->setLocalZOrder(kHeldZ);
  }
  tool->setPosition(lastTouchPoint());
}

void FarmActivity::release() {
  dragged_ = 0;
  dragTouch_ = {};
}

void FarmActivity::sendHome(engine::Node* tool, bool raised, std::function<void()> then) {
  tool->stopAllActions();
  // The z-order is copied because savedZ_ may belong to another tool by the time this one is home.
  int z = savedZ_;
  tool->runAction(engine::Sequence::create(
      engine::EaseBackIn::create(engine::MoveTo::create(0.3f, savedPosition_)),
      engine::CallFunc::create([tool, raised, z, then = std::move(then)] {
        if (raised) tool->setLocalZOrder(z);
        if (then) then();
      })));
}

void FarmActivity::retire(const engine::Node* tool) {
  retired_.push_back(tool);
}

void FarmActivity::pointerHint(float delay, engine::Vec2 from, engine::Vec2 to) {
  if (hint_) hint_->OneWayHintAnimation2(delay, from.x, from.y, to.x, to.y, -1, 2);
}

void FarmActivity::tapArrow(engine::Vec2 at) {
  if (hint_) hint_->ShowTapHintArrow(at, 0, 2.0f);
}

void FarmActivity::playLimited(const std::string& file, float seconds) {
  // The delay run on the background serves as the timer, shared by all files played this way. Any
  // other action on the background would silence these sounds for as long as it ran.
  if (background_->getNumberOfRunningActions() > 0) return;
  background_->runAction(engine::DelayTime::create(seconds));
  engine::Audio::instance().playEffect(file);
}

// The wait is a scheduled callback, so pressing Next within the 3 s cancels the stars through
// unscheduleAllCallbacks.
void FarmActivity::finishFarm(bool pulseNext) {
  engine::log("Phase DOne");
  scheduleOnce(
      [this, pulseNext](float) {
        if (pulseNext) {
          next_->setScale(1.0f);
          ScaleInOutEffect(next_);
        }
        playParticlePhaseComplete(this);
      },
      3.0f, "FarmDone");
}

void FarmActivity::handOver() {
  engine::Audio::instance().stopAllEffects();
  // Nothing of the farm goes on behind the lesson: no step of a tool, no voice line, no new
  // cloud. The scenery moves on through the fade.
  stopAllButScenery(this);
  if (hint_) hint_->HideHint();
  // This has to come before the HandOver callback is scheduled, or the change of scene would be
  // cancelled too. Likewise the button's bounce starts after the actions were stopped.
  unscheduleAllCallbacks();
  TapSound();
  BouncingJelly(next_, 0.2f, 0.0f);
  DisableKeyBack();
  DisableTouch();
  // The half second leaves time for the button's bounce; keys and touches are already off, so the
  // hand-over cannot be started twice.
  scheduleOnce(
      [](float) {
        WhichSubLevel[3] = 4;
        ReplaceScene(RoundFadeTransition::create(1.0f, TeacherInTheSchool::createScene()));
      },
      0.5f, "HandOver");
}
