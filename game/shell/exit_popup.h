#pragma once
// A screen that slides in the question whether to go to the level map: YES requests a full-screen
// ad and fades to a new level map, NO slides the question away again. No flow of the game opens
// it; replayLevel shows it.

#include "game/foundation/screen_layer.h"

class YesNoPopup;

class ExitPopup : public ScreenLayer {
 public:
  static constexpr const char* kTypeName = "ExitPopup";
  const char* typeName() const override { return kTypeName; }
  static constexpr const char* kQuestion = "Are You Sure You Want to Go to Levelscreen?";
  /// The question of the start-over popup.
  static constexpr const char* kStartOverQuestion =
      "Are you sure to start over? All changes will be Lost";
  /// The back light behind the start-over popup's panel when IsWellDonePopup is set.
  static constexpr const char* kWellDoneBackLight = "EP_WellDone_Back_Light.png";
  /// Seconds the popup takes to slide in or out, after its 0.1 s wait.
  static constexpr float kSlideSeconds = 2.0f;

  /// A new scene holding a new exit popup.
  static engine::Scene* createScene();
  /// Shows a new exit popup in place of the running scene, without a transition.
  static void replayLevel();
  bool init() override;

  /// Builds the question above the window and slides it down to its place; its entry sound plays
  /// 1.1 s later.
  void createExitPopup_LandScape();
  /// The start-over popup, in place at once: the YES/NO popup asking kStartOverQuestion, with the
  /// well-done back light between its dimmer and its panel when IsWellDonePopup is set. YES and
  /// NO answer as on the other popup. Nothing opens it.
  void createExitPopup();

  /// The touch switches under this screen's names.
  void Touch_Enable() { EnableTouch(); }
  void Touch_Disable() { DisableTouch(); }
  /// Plays the empty file name: the screen has no opening line.
  void Start_Vocal() override;

  /// With the question shown only YES and NO count, and the rest of the touch is refused;
  /// otherwise nothing happens and the touch is taken.
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

  /// The question while it is shown, else null.
  YesNoPopup* getPopup() const;

 private:
  std::string tapSoundFile() const override { return kOtherButtonSound; }

  /// Stops everything the screen runs and, 0.4 s later, requests the ad and fades to the map.
  void answerYes(YesNoPopup& popup);
  /// Slides the question away 0.4 s later; once it has gone, touches reach whatever is below.
  void answerNo(YesNoPopup& popup);
};
