/*
 * Runs a YES/NO question on a screen: it opens the popup, routes touches to its two buttons and
 * plays out the NO answer. No pointer to the popup is kept; it is looked up on the owner when
 * needed, so its presence there is the open state.
 */
#include "game/foundation/yes_no_owner.h"

#include "game/foundation/feedback_effects.h"
#include "game/foundation/sound_cues.h"
#include "game/foundation/yes_no_popup.h"
#include "platform/engine/actions.h"
#include "platform/engine/sprite.h"

YesNoPopup* YesNoOwner::openQuestion(const std::string& question) {
  return YesNoPopup::open(this, question);
}

bool YesNoOwner::takeQuestionTouch() {
  YesNoPopup* popup = YesNoPopup::of(this);
  if (!popup) return false;
  if (isTouched(popup->getYes())) {
    answeredYes(*popup);
  } else if (isTouched(popup->getNo())) {
    answerNo(*popup);
  }
  // A touch beside both buttons is reported as taken too.
  return true;
}

void YesNoOwner::answerNo(YesNoPopup& popup) {
  TapSound();
  DisableTouch();
  BouncingJelly(popup.getNo(), 0.2f, 0);
  popup.getNo()->runAction(
      engine::Sequence::create(engine::DelayTime::create(0.4f), engine::CallFunc::create([this] {
                                 // The popup is looked up again because it may have gone during
                                 // the 0.4 s wait.
                                 if (YesNoPopup* open = YesNoPopup::of(this)) {
                                   open->closeOnNo([this] {
                                     EnableTouch();
                                     removeChildByTag(YesNoPopup::kTag);
                                     closedOnNo();
                                   });
                                 }
                               })));
}
