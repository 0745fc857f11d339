/*
 * Gives the screens their shared input handling and opening steps. The install methods create
 * listeners whose callbacks forward to the virtual handlers, so a derived screen changes its
 * behaviour by overriding those. The switches only enable or disable a listener that stays
 * registered, and timed re-enabling goes through the layer's scheduler under fixed keys. Each
 * touch handler stores the touch point first, and isTouched later tests nodes against that stored
 * point.
 */
#include "game/foundation/screen_layer.h"

#include "game/foundation/demo_class.h"
#include "game/foundation/game_state.h"
#include "game/foundation/google_analytics.h"
#include "platform/engine/audio.h"
#include "platform/engine/director.h"
#include "platform/engine/touch.h"

namespace {
engine::EventDispatcher& dispatcher() {
  return engine::Director::instance().getEventDispatcher();
}

// Keys of the delayed re-enabling calls; unscheduling by key is how a pending one is found and
// dropped.
constexpr const char* kEnableTouchKey = "EnableTouch";
constexpr const char* kEnableKeyBackKey = "EnableKeyBack";
}  // namespace

std::string ScreenAnalyticsName(const std::string& className) {
  return "Mr.Zentavo Competition Mr.Quorvane Contest : " + className;
}

// The listeners' callbacks capture this layer, so they must not outlive it.
ScreenLayer::~ScreenLayer() {
  // A layer that goes without its clean-up must not leave listeners that call into it.
  if (touchListener_) dispatcher().removeEventListener(touchListener_);
  if (keyListener_) dispatcher().removeEventListener(keyListener_);
}

void ScreenLayer::EnableTouch() {
  if (touchListener_) touchListener_->setEnabled(true);
}

void ScreenLayer::DisableTouch() {
  if (touchListener_) touchListener_->setEnabled(false);
}

void ScreenLayer::EnableKeyBack() {
  if (keyListener_) keyListener_->setEnabled(true);
}

void ScreenLayer::DisableKeyBack() {
  if (keyListener_) keyListener_->setEnabled(false);
}

// The latest call decides when touch returns: after a call for 2 s, another for 0.5 s made one
// second later brings it back at 1.5 s, because the earlier timer is dropped first.
void ScreenLayer::Touch_Method(float seconds) {
  DisableTouch();
  unschedule(kEnableTouchKey);
  scheduleOnce([this](float) { EnableTouch(); }, seconds, kEnableTouchKey);
}

bool ScreenLayer::isTouchEnabled() const {
  return touchListener_ && touchListener_->isEnabled();
}

bool ScreenLayer::isKeyBackEnabled() const {
  return keyListener_ && keyListener_->isEnabled();
}

void ScreenLayer::IntroductionClosed(int) {}

void ScreenLayer::Start_Vocal() {
  std::string file = voiceFile();
  // Screens that name no voice file leave this empty, and the player is not called.
  if (!file.empty()) engine::Audio::instance().playEffect(file);
}

void ScreenLayer::Tap_Sound() {
  std::string file = tapSoundFile();
  if (!file.empty()) engine::Audio::instance().playEffect(file);
}

void ScreenLayer::Entry_Sound() {
  engine::Audio::instance().playEffect({});
}

// Returning true claims the touch, without which its moves and end would not arrive; an override
// that returns false gives them up.
bool ScreenLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
  recordTouch(touch);
  return true;
}

void ScreenLayer::onTouchMoved(engine::Touch* touch, engine::Event*) {
  recordTouch(touch);
}

void ScreenLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
  recordTouch(touch);
}

void ScreenLayer::onKeyReleased(engine::KeyCode, engine::Event*) {}

bool ScreenLayer::initLayer() {
  return engine::Layer::init();
}

void ScreenLayer::reportScreen(const std::string& name) {
  GoogleAnalytics::sendScreen(name);
}

void ScreenLayer::reportScreen() {
  // Takes the name from the object itself, so a derived screen reports its own class and not this
  // base.
  reportScreen(ScreenAnalyticsName(engine::className(this)));
}

void ScreenLayer::openScreen() {
  reportScreen();
  quietPromotion();
  installKeyBack();
  installTouch();
}

void ScreenLayer::quietPromotion() {
  demoClass::BrivoPromotion_ShowHomeScreenPopup(false);
  demoClass::BrivoPromotion_HideMoreButton();
}

void ScreenLayer::installKeyBack() {
  // A repeated call keeps the first listener; a second one would handle each key release twice.
  if (keyListener_) return;
  keyListener_ = engine::EventListenerKeyboard::create();
  // Holds a reference of its own, so the raw pointer used by the switches and the destructor stays
  // valid even if the dispatcher lets the listener go.
  keyHold_ = engine::RefPtr<engine::EventListenerKeyboard>(keyListener_);
  keyListener_->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
    onKeyReleased(key, event);
  };
  dispatcher().addEventListenerWithSceneGraphPriority(keyListener_, this);
  keyListener_->setEnabled(false);
  scheduleOnce([this](float) { EnableKeyBack(); }, 1.0f, kEnableKeyBackKey);
}

void ScreenLayer::installTouch(bool swallow) {
  // Once a listener exists, a later call changes nothing, not even its swallow setting.
  if (touchListener_) return;
  touchListener_ = engine::EventListenerTouchOneByOne::create();
  touchHold_ = engine::RefPtr<engine::EventListenerTouchOneByOne>(touchListener_);
  touchListener_->setSwallowTouches(swallow);
  touchListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
    return onTouchBegan(touch, event);
  };
  touchListener_->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) {
    onTouchMoved(touch, event);
  };
  touchListener_->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
    onTouchEnded(touch, event);
  };
  dispatcher().addEventListenerWithSceneGraphPriority(touchListener_, this);
}

void ScreenLayer::applyNarrowLayout() {
  if (isIphone5) setScaleX(0.8f);
}

void ScreenLayer::playMusic(const std::string& file) {
  engine::Audio::instance().playBackgroundMusic(file, true);
}

engine::Vec2 ScreenLayer::recordTouch(const engine::Touch* touch) {
  // The world point is kept as well, because nodes under other parents need it converted into
  // their own spaces.
  touchWorldPoint_ = touch->getLocation();
  touchPoint_ = convertToNodeSpace(touchWorldPoint_);
  return touchPoint_;
}

bool ScreenLayer::isTouched(const engine::Node* node) const {
  if (!node) return false;
  const engine::Node* parent = node->getParent();
  // A bounding box is expressed in the parent's space, so the point must be too. With an unscaled,
  // unrotated parent at x 100, a touch at world x 130 becomes 30 and hits a box from 20 to 40.
  engine::Vec2 point = parent ? parent->convertToNodeSpace(touchWorldPoint_) : touchWorldPoint_;
  return node->getBoundingBox().containsPoint(point);
}
