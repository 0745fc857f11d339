#pragma once
// A screen that asks a YES/NO question (the level map's reset, the level-exit overlays): while
// its popup is open only YES and NO count, and NO closes the popup the same way everywhere.

#include <string>

#include "game/foundation/screen_layer.h"

class YesNoPopup;

class YesNoOwner : public ScreenLayer {
 protected:
  /// Opens the popup asking `question` over this screen; null when it cannot be built.
  YesNoPopup* openQuestion(const std::string& question);
  /// While the popup is open a touch counts only on YES (answeredYes) or NO (the NO sequence),
  /// and nothing else below the popup gets it. Answers whether the popup was open: the caller
  /// then leaves the touch alone. Call after recordTouch.
  bool takeQuestionTouch();

  /// YES was tapped on `popup`: the owner leaves, turning its own input off.
  virtual void answeredYes(YesNoPopup& popup) = 0;
  /// The popup has gone after a NO and touch is back on; the owner adds its own part here.
  virtual void closedOnNo() {}

 private:
  /// The tap sound, touch off and NO's jelly; 0.4 s later the popup jumps away, and 0.1 s after
  /// that it is removed, touch comes back on and closedOnNo runs.
  void answerNo(YesNoPopup& popup);
};
