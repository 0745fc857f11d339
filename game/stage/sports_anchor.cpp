/*
 * Lets the anchor girl announce a coming event, then fades to that event's scene. Constant tables
 * describe the shows, and each subclass picks one through currentShow. init builds the stage frame
 * around the chosen show, the closing of that show's card starts the speech, and both the end of
 * the speech and a skip finish in goTo.
 */
#include "game/stage/sports_anchor.h"

#include "game/foundation/game_state.h"
#include "game/foundation/round_fade_transition.h"
#include "game/foundation/scene_replacement.h"
#include "game/shell/introduction_screen.h"
#include "game/shell/scene_or_level_map.h"
#include "game/stage/anchor_speech.h"

namespace {
constexpr const char* kMusic = "5.Sports competition1_music.mp3";
constexpr int kFirstRoundLevel = 2;

const AnchorShow kFirstRound = {5,
                                IntroductionScreen::kOverDeepScreen,
                                {{"After the wonderful performance in Rampwalk_01.mp3", 5.64f},
                                 {"After the wonderful performance in Rampwalk_02.mp3", 7.02f}},
                                true,
                                "RunningView",
                                1};
const AnchorShow kCooking = {9,
                             IntroductionScreen::kOverScreen,
                             {{"A Mr Zentavo must have some cooking skills.mp3", 7.2f}},
                             true,
                             "CookingCompetition",
                             0};
const AnchorShow kSecondRound = {
    10,
    IntroductionScreen::kOverDeepScreen,
    {{"Round 2 of sports competition is divided into two sports.mp3", 9.27f}},
    false,
    "HourseRaceView",
    2};
}  // namespace

engine::Scene* Sports1Anchor::createScene() {
  return createSceneWith<Sports1Anchor>();
}

// Tests for one level alone: any WhichLevel other than 2 gives the cooking show.
const AnchorShow& Sports1Anchor::currentShow() const {
  return WhichLevel == kFirstRoundLevel ? kFirstRound : kCooking;
}

engine::Scene* Sports2Anchor::createScene() {
  return createSceneWith<Sports2Anchor>();
}

const AnchorShow& Sports2Anchor::currentShow() const {
  return kSecondRound;
}

bool SportsAnchor::init() {
  // Chosen before the frame is built, because the frame needs the show's card and place. The
  // pointer stays good for the life of the screen, since the shows are constants.
  show_ = &currentShow();
  if (!initStageFrame(kMusic, CardOrder::kFirst, show_->card, show_->cardPlace)) return false;
  addSkipButton(false);
  scheduleStartVocal();
  Create_PlayArea();
  applyNarrowLayout();
  return true;
}

void SportsAnchor::Create_PlayArea() {
  lights_ = LightEffect(this);
  addAnchor(0.8f, {512, 122});
}

void SportsAnchor::IntroductionClosed(int card) {
  if (card == show_->card) ViewStart();
}

void SportsAnchor::ViewStart() {
  AnchorSpeech(this, anchor_,
               {show_->lines, show_->loopIdleAtEnd, 1.0f, [this] { goTo(*show_); }, {}});
}

void SportsAnchor::skipTarget() {
  goTo(currentShow());
}

void SportsAnchor::goTo(const AnchorShow& show) {
  DisableTouch();
  // The running race sets WhichSubLevel[1] and the horse race WhichSubLevel[2]; cooking, with 0,
  // leaves the array alone. The mark is in place before the next scene is made.
  if (show.subLevel > 0) WhichSubLevel[show.subLevel] = 1;
  ReplaceScene(RoundFadeTransition::create(1.0f, MakeSceneOrLevelMap(show.next)));
}
