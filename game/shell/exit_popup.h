#pragma once
// A screen that slides in the question whether to go to the level map: YES requests a full-screen
// ad and fades to a new level map, NO slides the question away again. No flow of the game opens
// it; replayLevel shows it.

#include "game/foundation/screen_layer.h"

class YesNoPopup;

class ExitPopup : public ScreenLayer {
 public:
  static constexpr const char* kQuestion = "Are You Sure You Want to Go to Levelscreen?";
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

  /// With the question shown only YES and NO count, and the rest of the touch is refused;
  /// otherwise nothing happens and the touch is taken.
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

  /// The question while it is shown, else null.
  YesNoPopup* getPopup() const;

 private:
  /// Stops everything the screen runs and, 0.4 s later, requests the ad and fades to the map.
  void answerYes(YesNoPopup& popup);
  /// Slides the question away 0.4 s later; once it has gone, touches reach whatever is below.
  void answerNo(YesNoPopup& popup);
};
