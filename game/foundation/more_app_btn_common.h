#pragma once
// The more-apps button: a layer that shows the picture the host supplies, once the host has
// enabled it and the picture's file exists, and reports a tap on it to the host.

#include "platform/engine/geometry.h"
#include "platform/engine/layer.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

class MoreAppBTNCommon : public engine::Layer {
 public:
  static MoreAppBTNCommon* create() { return engine::createAutoreleased<MoreAppBTNCommon>(); }
  /// A scene holding a new button layer.
  static engine::Scene* createScene();
  ~MoreAppBTNCommon() override;

  /// Until the host has enabled the button (isMoreAppShowFromService) and a file exists at
  /// MoreAppPath, tries again every frame; then shows that picture and stops.
  void update(float dt) override;
  /// Tells the host the title screen is not showing, makes the hidden, empty button at
  /// (10000, 10000) and listens to touches without swallowing them.
  bool init() override;

  /// Takes every touch (never swallowing it); one that starts on the shown button reports a tap
  /// to the host (demoClass::MoreAppBTNOnClickListener).
  virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
  virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
  virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);

  /// Switch the layer's touch listener on or off.
  void EnableTouch();
  void DisableTouch();
  /// Switches the listener off now and on again `delay` seconds later (replacing a pending
  /// switch-on).
  void Touch_Method(float delay);

  /// The button; screens move it to their own place for it.
  engine::Sprite* imgMoreAppBTN = nullptr;

 private:
  void enableTouchLater(float dt);
  // Keeps the touch's point, in the layer's space, as the last touch point and answers it.
  engine::Vec2 touchPoint(engine::Touch* touch);

  engine::EventListenerTouchOneByOne* listener_ = nullptr;
  engine::Vec2 lastTouch_;
};
