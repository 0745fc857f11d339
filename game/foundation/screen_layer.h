#pragma once
// What every screen and full-screen overlay shares: the touch and back-key listeners with their
// switches, the last touch point, hit tests, and the common steps of a screen's initialiser
// (analytics name, quiet promotion, listeners, narrow-screen squeeze, music).

#include <string>

#include "platform/engine/event.h"
#include "platform/engine/event_listener.h"
#include "platform/engine/geometry.h"
#include "platform/engine/layer.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene.h"

namespace engine {
class Touch;
}

// Screen names. Each screen class declares its name once, kTypeName (answered by typeName()), and
// its scene registration, its analytics name and the trace all take it from there. Some names
// keep spellings that look like slips: HourseRaceView, AnnoucementView, Proposeview, Level_Screen,
// and the picture "SetttingNextBtn.png". They are deliberate: analytics reports, the traces and
// the pack's pictures match them letter for letter, so leave them as they are.

/// The analytics name of a screen: the contest prefix, " : " and the class name.
std::string ScreenAnalyticsName(const std::string& className);

class ScreenLayer : public engine::Layer {
 public:
  ~ScreenLayer() override;

  /// A new scene holding a new `T` layer at z 0; a layer whose initialiser fails is left out.
  template <class T>
  static engine::Scene* createSceneWith() {
    engine::Scene* scene = engine::Scene::create();
    if (T* layer = engine::createAutoreleased<T>()) scene->addChild(layer, 0);
    return scene;
  }

  /// Switch the touch listener on or off (nothing before it is installed).
  void EnableTouch();
  void DisableTouch();
  /// Switch the back-key listener on or off (nothing before it is installed).
  void EnableKeyBack();
  void DisableKeyBack();
  /// EnableKeyBack under the name some screens give it.
  void EnabledKeyBack() { EnableKeyBack(); }
  /// Touch off for `seconds`: the listener is off, a pending EnableTouch is cancelled and
  /// EnableTouch comes once after `seconds`.
  void Touch_Method(float seconds);
  bool isTouchEnabled() const;
  bool isKeyBackEnabled() const;

  /// A closing introduction card calls this on the screen it was added to, with its card number;
  /// a screen that a card opens starts its story here for its own cards. Does nothing here.
  virtual void IntroductionClosed(int card);

  /// Plays the screen's opening voice line once (voiceFile(); most screens have none, and then
  /// nothing is played).
  virtual void Start_Vocal();
  /// Plays the screen's button sound once (tapSoundFile(); a screen without one plays nothing).
  /// The handlers play their own cues instead.
  void Tap_Sound();
  /// Plays the empty file name once, as the screens' entry sound: nothing is heard.
  void Entry_Sound();

  /// The touch handlers: each records the point in the layer's space; began answers whether the
  /// rest of the touch is wanted (true here).
  virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
  virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
  virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
  /// The back-key handler; does nothing here.
  virtual void onKeyReleased(engine::KeyCode key, engine::Event* event);

  /// The last touch point in the layer's space, and in world space.
  const engine::Vec2& lastTouchPoint() const { return touchPoint_; }
  const engine::Vec2& lastTouchWorldPoint() const { return touchWorldPoint_; }

 protected:
  /// The layer's own initialisation (false on failure) and nothing else.
  bool initLayer();
  /// Reports `name` to the analytics interface.
  void reportScreen(const std::string& name);
  /// Reports the screen's analytics name for its class name (engine::className).
  void reportScreen();
  /// Tells the host the title screen is not showing and hides its more-apps button.
  void quietPromotion();
  /// A back-key listener on onKeyReleased, registered at this layer's priority, off until
  /// EnableKeyBack runs 1.0 s later.
  void installKeyBack();
  /// A one-touch-at-a-time listener on the three touch handlers at this layer's priority;
  /// `swallow` keeps the touches it takes from everything below.
  void installTouch(bool swallow = false);
  /// The opening most screens share, in this order: reportScreen(), quietPromotion(),
  /// installKeyBack() and installTouch().
  void openScreen();
  /// Under the narrow-screen layout the layer's horizontal scale becomes 0.8.
  void applyNarrowLayout();
  /// Starts `file` looping on the music player.
  static void playMusic(const std::string& file);

  /// Records the touch's point (layer space and world space) and answers the layer-space point.
  engine::Vec2 recordTouch(const engine::Touch* touch);
  /// Whether `node` (anywhere under this layer) holds the last touch point in its bounding box,
  /// the point carried from world space into the node's parent's space. Null never hits.
  bool isTouched(const engine::Node* node) const;

  virtual std::string voiceFile() const { return {}; }
  /// The file Tap_Sound plays; none here.
  virtual std::string tapSoundFile() const { return {}; }

  /// The two spellings of the button sound that the screens' Tap_Sound plays.
  static constexpr const char* kOtherButtonSound = "otherbutton.mp3";
  static constexpr const char* kSpacedOtherButtonSound = "Other button.mp3";

  engine::EventListenerTouchOneByOne* touchListener_ = nullptr;
  engine::EventListenerKeyboard* keyListener_ = nullptr;

 private:
  engine::RefPtr<engine::EventListenerTouchOneByOne> touchHold_;
  engine::RefPtr<engine::EventListenerKeyboard> keyHold_;
  engine::Vec2 touchPoint_;
  engine::Vec2 touchWorldPoint_;
};
