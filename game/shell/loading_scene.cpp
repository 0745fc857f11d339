/*
 * Builds a timed waiting picture and then swaps in the scene that fits the contest's global state.
 * init lays out the pictures, starts their endless actions and the bar, and schedules Redirect as
 * a one-shot callback. Redirect asks NextScreen for a name, turns it into a scene and replaces the
 * running one through a fade. The bar measures no real loading: it and Redirect run on separate
 * timers, so changing one duration does not move the other.
 */
#include "game/shell/loading_scene.h"

#include "game/foundation/design_space.h"
#include "game/foundation/game_state.h"
#include "game/foundation/plain_sprite.h"
#include "game/foundation/round_fade_transition.h"
#include "game/foundation/scene_registry.h"
#include "game/foundation/scene_replacement.h"
#include "game/foundation/sound_cues.h"
#include "game/shell/activity_selection.h"
#include "game/shell/character_selection.h"
#include "game/shell/level_screen.h"
#include "platform/engine/action_progress.h"
#include "platform/engine/actions.h"
#include "platform/engine/progress_timer.h"
#include "platform/engine/random.h"
#include "platform/engine/sprite.h"

namespace {
// Where the pictures sit, in design units.
constexpr engine::Vec2 kRemoteAt{512, 470};
constexpr engine::Vec2 kShadowAt{512, 345};
constexpr float kLettersY = 250;
constexpr float kLetterSpacing = 62;
constexpr engine::Vec2 kBarAt{523, 148};
constexpr engine::Vec2 kCaptionAt{523, 85};

// The screen of a sports round's position: running, swimming, football; horse race, cycling.
std::string FirstRoundScreen(int position) {
  switch (position) {
    case 1:
      return "RunningView";
    case 2:
      return "SwimmingRaceView";
    case 3:
      return "Football";
    default:
      return {};
  }
}

// These strings are lookup keys that Redirect passes to MakeScene, so their spelling has to match
// the registered name exactly. Position 3 or higher gives an empty name here, while the first
// round still has a screen for 3.
std::string SecondRoundScreen(int position) {
  switch (position) {
    case 1:
      return "HourseRaceView";
    case 2:
      return "CyclingView";
    default:
      return {};
  }
}

// A picture at design point `at`, scaled by the average design factor.
engine::Sprite* AddPicture(engine::Node* parent, const std::string& file, engine::Vec2 at, int z) {
  engine::Sprite* sprite = createPlainSprite(parent, file, DesignPoint(at), z);
  sprite->setScale(AverageDesignScale());
  return sprite;
}
}  // namespace

engine::Scene* LoadingScene::createScene() {
  return createSceneWith<LoadingScene>();
}

bool LoadingScene::init() {
  if (!initLayer()) return false;
  reportScreen(kAnalyticsName);
  quietPromotion();

  background_ = AddPicture(this, "Loading_BG.png", {512, 384}, 0);
  background_->setPosition(WindowCentre());
  shadow_ = AddPicture(this, "Loading_Shadow.png", kShadowAt, 1);
  remote_ = AddPicture(this, "Loading_Remote.png", kRemoteAt, 2);
  // ScaleTo takes absolute scales, so each target is a multiple of the scale AddPicture has just
  // set. A plain 1.1 would make the picture jump in size on windows where the design factor is not
  // 1.
  float s = remote_->getScaleX();
  remote_->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::DelayTime::create(0.5f), engine::ScaleTo::create(0.5f, 1.1f * s),
      engine::ScaleTo::create(0.5f, s, 1.1f * s), engine::ScaleTo::create(0.5f, 1.1f * s, s),
      engine::ScaleTo::create(0.5f, s, 1.1f * s), engine::ScaleTo::create(0.5f, s))));

  for (int i = 0; i < kLetters; ++i) {
    // Centres the row on x = 512: with nine letters the middle one (i = 4) gets offset 0, the
    // first sits at 512 - 4 * 62 = 264 and the last at 760.
    float x = 512 + (static_cast<float>(i) - (kLetters - 1) / 2.0f) * kLetterSpacing;
    letters_[i] =
        AddPicture(this, "Loading_Text_" + std::to_string(i + 1) + ".png", {x, kLettersY}, 2);
  }
  // Each call takes the next letter through letterCount_, so the loop must come after all of
  // letters_ is filled; a null entry would be dereferenced in TextEffect.
  for (int i = 0; i < kLetters; ++i) TextEffect();

  progressFrame_ = AddPicture(this, "Loading_ProgressBG.png", kBarAt, 2);
  progress_ = engine::ProgressTimer::create(engine::Sprite::create("Loading_Progress.png"));
  if (progress_) {
    progress_->setType(engine::ProgressTimer::Type::BAR);
    // Midpoint x = 0 with a change rate of 1 in x and 0 in y makes the bar grow from its left edge
    // at full height.
    progress_->setMidpoint({0, 1});
    progress_->setBarChangeRate({1, 0});
    progress_->setPercentage(0);
    progress_->setPosition(DesignPoint(kBarAt));
    addChild(progress_, 3);
    // Full after 0.2 + 2.0 = 2.2 s, which leaves the filled bar on view for one second before
    // Redirect at 3.2 s.
    progress_->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f),
                                                  engine::ProgressTo::create(2.0f, 100)));
  }
  caption_ = AddPicture(this, "Loading_Text.png", kCaptionAt, 2);

  scheduleOnce([this](float) { Redirect(); }, kRedirectSeconds, "Redirect");
  installKeyBack();
  installTouch();
  applyNarrowLayout();
  return true;
}

void LoadingScene::TextEffect() {
  if (letterCount_ >= kLetters) return;
  engine::Sprite* letter = letters_[letterCount_++];
  float sx = letter->getScaleX();
  float sy = letter->getScaleY();
  // Drawn once per letter and then reused by the endless loop, so each letter keeps its own period
  // of wait + 0.4 s and the letters drift apart instead of bouncing in step.
  float wait = engine::Random::instance().range(1.2f, 2.0f);
  letter->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::DelayTime::create(wait),
      engine::Spawn::create(engine::JumpBy::create(0.4f, {0, 0}, 30 * sy, 1),
                            engine::ScaleTo::create(0.4f, sx, 1.3f * sy)),
      engine::ScaleTo::create(0, sx, sy))));
}

// The rows are tested in order and the first match wins, so index 1 of WhichSubLevel hides indexes
// 2 and 3. Value 1 opens the first race whatever the position says; from 2 on the position
// decides. With WhichSubLevel[1] = 2 and VarSport1View = 3 the result is "Football"; with
// VarSport1View = 4 it is empty, and the later rows are not tried.
std::string LoadingScene::NextScreen() {
  if (WhichSubLevel[1] == 1) return "RunningView";
  if (WhichSubLevel[1] >= 2) return FirstRoundScreen(VarSport1View);
  if (WhichSubLevel[2] == 1) return "HourseRaceView";
  if (WhichSubLevel[2] >= 2) return SecondRoundScreen(VarSport2View);
  if (std::string farm = ActivitySelection::SceneNameOf(WhichSubLevel[3]); !farm.empty()) {
    return farm;
  }
  if (WhichSubLevel[3] >= 4) return "TeacherInTheSchool";
  return isReset ? "CharacterSelection" : "Level_Screen";
}

// The two shell screens are created directly, other names go through MakeScene. An empty name or a
// null scene leaves this screen running, and nothing schedules a second attempt.
void LoadingScene::Redirect() {
  std::string name = NextScreen();
  if (name.empty()) return;
  engine::Scene* next = nullptr;
  if (name == "CharacterSelection") {
    next = CharacterSelection::createScene();
  } else if (name == "Level_Screen") {
    next = Level_Screen::createScene();
  } else {
    next = MakeScene(name);
  }
  if (next) ReplaceScene(RoundFadeTransition::create(1.0f, next));
}
