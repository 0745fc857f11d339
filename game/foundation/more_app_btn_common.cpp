/*
 * Shows a host-supplied picture as a button and passes taps on it to the host. Setup makes an
 * empty hidden sprite and a touch listener, then the per-frame update polls until the host's flag,
 * path and file are all there, fills the sprite and stops polling. Touches go through one
 * conversion into the layer's space before they are tested or logged. The listener can be paused
 * for a time, which leaves the polling running.
 */
#include "game/foundation/more_app_btn_common.h"

#include "game/foundation/demo_class.h"
#include "game/foundation/game_state.h"
#include "platform/engine/director.h"
#include "platform/engine/event_listener.h"
#include "platform/engine/files.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite.h"
#include "platform/engine/touch.h"

engine::Scene* MoreAppBTNCommon::createScene() {
  engine::Scene* scene = engine::Scene::create();
  scene->addChild(create());
  return scene;
}

MoreAppBTNCommon::~MoreAppBTNCommon() = default;

bool MoreAppBTNCommon::init() {
  if (!engine::Layer::init()) return false;
  demoClass::BrivoPromotion_ShowHomeScreenPopup(false);
  demoClass::BrivoPromotion_HideMoreButton();

  imgMoreAppBTN = engine::Sprite::create();
  // Far off screen, so the button cannot be hit until a screen moves it; the touch test looks at
  // the box and not at visibility.
  imgMoreAppBTN->setPosition(10000, 10000);
  addChild(imgMoreAppBTN, 20);
  imgMoreAppBTN->setVisible(false);

  listener_ = engine::EventListenerTouchOneByOne::create();
  listener_->setSwallowTouches(false);
  listener_->onTouchBegan = [this](engine::Touch* t, engine::Event* e) {
    return onTouchBegan(t, e);
  };
  listener_->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
  listener_->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
  engine::Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
      listener_, this);

  engine::log("MoreAppBTNCommon: waiting for the more-apps picture");
  scheduleUpdate();
  return true;
}

void MoreAppBTNCommon::update(float) {
  if (!isMoreAppShowFromService || MoreAppPath.empty() ||
      !engine::Files::instance().exists(MoreAppPath)) {
    return;
  }
  imgMoreAppBTN->setTexture(MoreAppPath);
  imgMoreAppBTN->setVisible(true);
  // One successful load ends the polling, so a later change of MoreAppPath is not picked up by
  // this layer.
  unscheduleUpdate();
}

engine::Vec2 MoreAppBTNCommon::touchPoint(engine::Touch* touch) {
  engine::Vec2 gl = engine::Director::instance().convertToGL(touch->getLocationInView());
  // The button is a child of this layer, so its bounding box is in the same space as this point
  // and the two can be compared directly.
  lastTouch_ = convertToNodeSpace(gl);
  return lastTouch_;
}

bool MoreAppBTNCommon::onTouchBegan(engine::Touch* touch, engine::Event*) {
  if (imgMoreAppBTN->getBoundingBox().containsPoint(touchPoint(touch))) {
    engine::log("imgMoreAppBTN Touch");
    demoClass::MoreAppBTNOnClickListener(true);
  }
  // Claims the touch even when it misses the button, so the move and end handlers still run for
  // it.
  return true;
}

void MoreAppBTNCommon::onTouchMoved(engine::Touch* touch, engine::Event*) {
  touchPoint(touch);
}

void MoreAppBTNCommon::onTouchEnded(engine::Touch* touch, engine::Event*) {
  engine::Vec2 point = touchPoint(touch);
  engine::log("%f,%f", point.x, point.y);
}

void MoreAppBTNCommon::EnableTouch() {
  listener_->setEnabled(true);
}

void MoreAppBTNCommon::DisableTouch() {
  listener_->setEnabled(false);
}

void MoreAppBTNCommon::enableTouchLater(float) {
  EnableTouch();
}

void MoreAppBTNCommon::Touch_Method(float delay) {
  DisableTouch();
  // Drops a pending switch-on so the latest call decides: calls with a delay of 2 at seconds 0 and
  // 1 switch touches on at 3, not at 2.
  unschedule(&MoreAppBTNCommon::enableTouchLater);
  scheduleOnce(&MoreAppBTNCommon::enableTouchLater, delay);
}
