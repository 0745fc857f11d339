/*
 * Plays the anchor girl's welcome on the lit stage and then replaces the scene with the catwalk.
 * init() only builds the stage; closing the introduction card starts the speech. The end of the
 * speech and skipTarget() both lead to goToCatwalk(), so the hand-over is the same either way.
 */
#include "game/stage/annoucement_view.h"

#include "game/foundation/game_state.h"
#include "game/foundation/round_fade_transition.h"
#include "game/foundation/scene_replacement.h"
#include "game/stage/anchor_speech.h"
#include "game/stage/catwalk.h"

namespace {
constexpr int kCard = 2;
constexpr int kCatwalkCard = 4;

const std::vector<VoiceLine>& Lines() {
  static const std::vector<VoiceLine> lines = {
      {"Welcome ladies and gentlemen to the Mr Zentavo contest_01.mp3", 4.18f},
      {"Welcome ladies and gentlemen to the Mr Zentavo contest_02.mp3", 6.06f},
      {"But to be The Mr Zentavo is not an easy task_01.mp3", 6.79f},
      {"But to be The Mr Zentavo is not an easy task_02.mp3", 7.36f},
      {"But to be The Mr Zentavo is not an easy task_03.mp3", 3.29f},
      {"So let's start the Mr Zentavo contest.mp3", 2.95f},
  };
  return lines;
}
}  // namespace

engine::Scene* AnnoucementView::createScene() {
  return createSceneWith<AnnoucementView>();
}

bool AnnoucementView::init() {
  if (!initStageFrame("2.announcement and rules and rounds.mp3", CardOrder::kAfterParticles)) {
    return false;
  }
  scheduleStartVocal();
  Create_PlayArea();
  applyNarrowLayout();
  return true;
}

void AnnoucementView::Create_PlayArea() {
  lights_ = LightEffect(this);
  addSkipButton(true);
  addAnchor(0.8f, {512, 122});
}

void AnnoucementView::IntroductionClosed(int card) {
  if (card == kCard) ViewStart();
}

void AnnoucementView::ViewStart() {
  // The six lines last 30.63 s and start 1 s in, so the end step comes at 31.63 s and the catwalk
  // follows the 1 s pause at 32.63 s.
  AnchorSpeech(this, anchor_, {Lines(), false, 1.0f, [this] { goToCatwalk(); }, {}});
}

void AnnoucementView::skipTarget() {
  goToCatwalk();
}

void AnnoucementView::goToCatwalk() {
  // Both globals are set before Catwalk::createScene() builds the next screen; 4 is the card whose
  // closing starts the catwalk's show.
  WhichIntroduction = kCatwalkCard;
  is_Level = 1;
  ReplaceScene(RoundFadeTransition::create(1.0f, Catwalk::createScene()));
}
