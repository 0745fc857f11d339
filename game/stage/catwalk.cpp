/*
 * Leads the contestants over the stage one at a time, driven by taps. Closing the introduction
 * card starts the anchor's speech, which hands over to characterEntry(). In each turn the first
 * tap walks the contestant forward, the next three strike poses, and the fifth swaps in the back
 * view and walks it away. afterExit() then brings on the next contestant or, after the last, fires
 * the stars and opens the score board. contestant_, taps_ and latch_ carry the state between the
 * timed callbacks; latch_ lets one tap through and stays shut until the step it started is done.
 */
#include "game/stage/catwalk.h"

#include <initializer_list>

#include "game/foundation/design_space.h"
#include "game/foundation/game_state.h"
#include "game/foundation/hint_animation.h"
#include "game/foundation/node_builders.h"
#include "game/foundation/node_value_actions.h"
#include "game/foundation/particle_bursts.h"
#include "game/foundation/screen_steps.h"
#include "game/foundation/sound_action.h"
#include "game/foundation/sound_cues.h"
#include "game/foundation/toolkit_helpers.h"
#include "game/shell/setting_panel.h"
#include "game/stage/anchor_speech.h"
#include "game/stage/judge_score_view.h"
#include "game/stage/repeated_shuffle.h"
#include "game/stage/stage_cast.h"
#include "platform/engine/actions.h"
#include "platform/engine/audio.h"
#include "platform/engine/label.h"
#include "platform/engine/sprite.h"
#include "platform/skeleton/skeleton_animation.h"

namespace {
constexpr int kCard = 4;
constexpr int kBoard = 1;
constexpr int kBoardZ = 1000;
constexpr int kHintZ = 100;
constexpr int kCoverZ = 10000;
constexpr int kCardZ = 10;
constexpr float kHintRotation = 131;
constexpr int kHintDirection = 6;
constexpr engine::Color3B kCardTextColor{16, 0, 250};
constexpr engine::Color4B kWhite{255, 255, 255, 255};
// The card slides this far in from the left edge, and back out.
constexpr float kCardTravel = 750;

struct ContestantLines {
  VoiceLine first;
  VoiceLine second;
};

// Entry 0 is a filler, so that a contestant's number, counted from 1, is the index here and in the
// view arrays.
constexpr const char* kNames[Catwalk::kContestants + 1] = {"", "Kunal", "Ethan", "Harry"};
constexpr const char* kCountries[Catwalk::kContestants + 1] = {"", "India", "USA", "England"};

// The number must be 1 to kContestants, as it is not checked here; contestant_ starts at 1 and
// afterExit() stops raising it at the last contestant.
const ContestantLines& LinesOf(int contestant) {
  static const ContestantLines lines[Catwalk::kContestants] = {
      {{"The first contestant is from India. Kunal...24 years old_01.mp3", 6.32f},
       {"The first contestant is from India. Kunal...24 years old_02.mp3", 4.57f}},
      {{"Next  contestant is from the United States.mp3", 6.39f},
       {"The last but not the least contestant is from the United States_02.mp3", 4.33f}},
      {{"Next Contestant is from England_01.mp3", 5.74f},
       {"Next Contestant is from England_02.mp3", 3.31f}},
  };
  return lines[contestant - 1];
}

void WalkIn(skeleton::SkeletonAnimation* node) {
  Walk(node, {"Walk_Step_1", "Walk_Step_2_EB", "Walk_Step_2", "Walk_Step_2_EB", "Walk_Step_3"});
}

void WalkOn(skeleton::SkeletonAnimation* node) {
  Walk(node, {"Walk_Step_1", "Walk_Step_2_EB", "Walk_Step_2", "Walk_Step_2", "Walk_Step_3"});
}

void WalkOut(skeleton::SkeletonAnimation* node) {
  Walk(node, {"Walk_Step_1", "Walk_Step_2", "Walk_Step_2", "Walk_Step_2", "Walk_Step_3"});
}

// The move and the scaling run side by side, so the pair takes 4 s, not 8.
engine::FiniteTimeAction* MoveAndScale(engine::Vec2 to, float scale) {
  return engine::Spawn::create(engine::MoveTo::create(4.0f, to),
                               engine::ScaleTo::create(4.0f, scale));
}

}  // namespace

engine::Scene* Catwalk::createScene() {
  return createSceneWith<Catwalk>();
}

skeleton::SkeletonAnimation* Catwalk::getFrontView(int contestant) const {
  return contestant >= 1 && contestant <= kContestants ? front_[static_cast<size_t>(contestant)]
                                                       : nullptr;
}

skeleton::SkeletonAnimation* Catwalk::getBackView(int contestant) const {
  return contestant >= 1 && contestant <= kContestants ? back_[static_cast<size_t>(contestant)]
                                                       : nullptr;
}

bool Catwalk::init() {
  if (!initStageFrame("3.cat walk view introduction of each participants.mp3",
                      CardOrder::kAfterParticles)) {
    return false;
  }
  hint_ = HintAnimation::create();
  if (!hint_) return false;
  addChild(hint_, kHintZ);
  hint_->getArrow()->setTexture("Common_ArrowIndication2.png");
  Create_PlayArea();
  applyNarrowLayout();
  return true;
}

void Catwalk::Create_PlayArea() {
  contestant_ = 1;
  lights_ = LightEffect(this);
  cover_ = createSprite(this, {"Common_Loading Image.png", WindowCentre(), kCoverZ});
  cover_->setVisible(false);
  // This sprite is the tap area that onTouchBegan() tests, kept at z -100. It waits at the parking
  // point until arrangeTarget() puts it over the contestant.
  target_ = createSprite(this, {"Level.png", kParkingPoint, -100});
  target_->setScale(1.5f, 3.0f);
  for (int c = 0; c <= kContestants; ++c) {
    names_[static_cast<size_t>(c)] = kNames[c];
    countries_[static_cast<size_t>(c)] = kCountries[c];
  }

  DesignFactors design = CurrentDesignFactors();
  card_ = createSprite(this,
                       {"IC_panel.png", {-490.42f * design.sx, 167.36f * design.sy + 30}, kCardZ});
  engine::Sprite* crown =
      createSprite(card_, {"IC_Crown.png", DesignPoint(454.17f, 171.84f), kCardZ});
  flag_ = createSprite(card_, {"CS_CountryFlag_1.png", DesignPoint(120, 73), kCardZ});
  engine::Sprite* line = createSprite(card_, {"IC_line.png", DesignPoint(355.33f, 71), kCardZ});
  for (engine::Sprite* part : {card_, crown, flag_, line}) cardParts_.emplace_back(part);

  auto cardLabel = [this](const std::string& text, engine::Vec2 at, float size) {
    return createLabel(card_, {.text = text,
                               .font = "Arial",
                               .position = at,
                               .size = size,
                               .color = kCardTextColor,
                               .tag = 1,
                               .systemFont = true});
  };
  country_ = cardLabel(countries_[1], {364.32f, 56.03f}, 32);
  name_ = cardLabel(names_[1], {361.32f, 104.95f}, 28);
  for (engine::Label* label : {country_, name_}) {
    label->enableOutline(kWhite, 2);
    label->enableGlow(kWhite);
  }

  addAnchor(0.6f, {523, 291});
  for (int c = 1; c <= kContestants; ++c) {
    front_[static_cast<size_t>(c)] = createFrontView(this, c, 0.4f, kParkingPoint, 1);
    skeleton::SkeletonAnimation* back = createBackView(this, c, 0.75f, {419, 91}, 1);
    back->setVisible(false);
    back_[static_cast<size_t>(c)] = back;
  }
}

void Catwalk::IntroductionClosed(int card) {
  if (card == kCard) ViewStart();
}

void Catwalk::ViewStart() {
  // The two lines last 12.3 s and start 1 s in, so the closing move comes at 13.3 s and the first
  // contestant's entry begins 1.5 s later, at 14.8 s.
  AnchorSpeech(this, anchor_,
               {{{"Judges from the Los Angeles.mp3", 5.72f},
                 {"So are you excited to see the contestants_.mp3", 6.58f}},
                false,
                1.5f,
                [this] { characterEntry(); },
                {}});
}

void Catwalk::characterEntry() {
  cover_->setVisible(true);
  anchor_->setVisible(false);
  // The level exit is parked while the cover is up and returns to 0, 0 in the callback that hides
  // the cover again.
  levelExit_->setPosition(kParkingPoint);
  Touch_Method(1.5f);
  // The swap happens behind the cover, 1 s later. The wait runs on background_, the node whose
  // running actions cheer() counts, so a cheer asked for in that second would be dropped.
  background_->runAction(After(1.0f, [this] {
    skeleton::SkeletonAnimation* view = front_[static_cast<size_t>(contestant_)];
    view->setPosition(516, 389);
    view->setVisible(true);
    arrangeTarget({1.5f, 3.0f}, DesignPoint(516.03f, 576.68f));
    hint_->ShowArrowHint({546, 586}, kHintRotation, 2.0f, kHintDirection);
    // Taps count from here on, so the player can start the walk while the card is still sliding in
    // and the voice lines are still playing.
    latch_ = true;
    cover_->setVisible(false);
    levelExit_->setPosition(0, 0);
    name_->setString(names_[static_cast<size_t>(contestant_)]);
    flag_->setTexture(getFormatedString("CS_CountryFlag_%d.png", contestant_));
    country_->setString(countries_[static_cast<size_t>(contestant_)]);
    // The slide is relative: the card moves by 750 less I5_Width, and characterExit() moves it by
    // exactly the opposite. The two must stay a pair, or the card would drift a little further
    // with each contestant.
    card_->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.1f),
                                 engine::EaseBackInOut::create(engine::MoveBy::create(
                                     2.0f, {kCardTravel - static_cast<float>(I5_Width), 0}))));
    // The slide runs from 0.1 s to 2.1 s, so the sound at 1.1 s falls on its middle.
    runAction(engine::Sequence::create(engine::DelayTime::create(1.1f),
                                       SoundAction::create("panel entry.mp3", 0.39f, 0)));
    IntroCharacter();
  }));
}

void Catwalk::IntroCharacter() {
  const ContestantLines& lines = LinesOf(contestant_);
  // Each sound action lasts its line's seconds, which holds the second line back until the first
  // is over: for contestant 1 it starts after 6.32 s.
  runAction(
      engine::Sequence::create(SoundAction::create(lines.first.file, lines.first.seconds, 0),
                               SoundAction::create(lines.second.file, lines.second.seconds, 0)));
}

bool Catwalk::onTouchBegan(engine::Touch* touch, engine::Event*) {
  recordTouch(touch);
  // A touch off the target or during a running step changes nothing, but is still answered with
  // true.
  if (!latch_ || !isTouched(target_)) return true;
  TapButtonSound();
  latch_ = false;
  // DoPose() reads taps_ itself, so the count may go up only after the branch. Raised earlier, the
  // first pose tap would be handled as the second, and the exit would come one pose too soon.
  const int t = taps_;
  if (t == 0) {
    walkForward();
  } else if (t <= 4) {
    hint_->HideHint();
    DoPose();
    if (t <= 3) cheer();
  }
  ++taps_;
  return true;
}

void Catwalk::walkForward() {
  hint_->HideHint();
  skeleton::SkeletonAnimation* view = front_[static_cast<size_t>(contestant_)];
  WalkIn(view);
  view->runAction(
      engine::Sequence::create(engine::DelayTime::create(0.2f), LocalZOrderAction::create(3)));
  const float pose = AnimationWait(view, "Rendom_1");
  // The whole walk is one sequence: 4 s forward, the pose for its own length, then 4 s further to
  // the front. finishWalk() at its end opens the latch again, so no tap gets through before the
  // contestant stands still.
  view->runAction(engine::Sequence::create(
      MoveAndScale(DesignPoint(519.02f, 216.49f), 0.5f), engine::CallFunc::create([view] {
        view->clearTrack(0);
        view->setAnimation(1, "Rendom_1", false);
      }),
      engine::DelayTime::create(pose), engine::CallFunc::create([this, view] {
        cheer();
        view->clearTrack(0);
        WalkOn(view);
      }),
      MoveAndScale(DesignPoint(519.02f, 120), 0.7f),
      engine::CallFunc::create([this] { finishWalk(); })));
}

void Catwalk::finishWalk() {
  front_[static_cast<size_t>(contestant_)]->setAnimation(1, "Idle_EB", true);
  latch_ = true;
  arrangeTarget({2.0f, 4.7f}, DesignPoint(522.98f, 495.82f));
  showTapHint(2.0f);
}

void Catwalk::showTapHint(float delay) {
  hint_->ShowArrowHint({552.98f, 505.82f}, kHintRotation, delay, kHintDirection);
}

void Catwalk::arrangeTarget(engine::Vec2 scale, engine::Vec2 position) {
  target_->setScale(scale.x, scale.y);
  target_->setPosition(position);
}

void Catwalk::cheer() {
  // The empty delay started below works as a lock: for kCheerSeconds background_ has a running
  // action and further cheers are dropped. Any other action put on background_ would silence
  // cheers in the same way.
  if (background_->getNumberOfRunningActions() != 0) return;
  engine::Audio::instance().playEffect("cheer.mp3");
  background_->runAction(engine::DelayTime::create(kCheerSeconds));
}

void Catwalk::DoPose() {
  std::vector<int> order = RepeatedShuffle(4, 10);
  // The order is stored one place up, so that pose tap t, counted from 1, reads entry t. It is
  // drawn anew on each call.
  for (size_t i = 0; i < order.size(); ++i) poseOrder_[i + 1] = order[i];
  const int t = taps_;
  if (t == 4) {
    // The last tap plays no pose: the back view replaces the front one at once and starts to leave
    // 0.1 s later. The latch stays shut until the next contestant's entry opens it.
    CheckPose();
    runAction(After(0.1f, [this] { characterExit(); }));
    return;
  }
  if (t < 1 || t > 3) return;
  skeleton::SkeletonAnimation* view = front_[static_cast<size_t>(contestant_)];
  std::string pose = getFormatedString("Rendom_%d", poseOrder_[static_cast<size_t>(t)]);
  view->setAnimation(1, pose, false);
  view->addAnimation(1, "Idle_EB", false, 0);
  arrangeTarget({2.0f, 4.7f}, DesignPoint(522.98f, 495.82f));
  const float wait = AnimationWait(view, pose);
  showTapHint(wait);
  // The next tap is accepted once the pose has played out, the same wait that was given to the
  // hint.
  runAction(After(wait, [this] { latch_ = true; }));
}

void Catwalk::CheckPose() {
  skeleton::SkeletonAnimation* view = front_[static_cast<size_t>(contestant_)];
  view->setVisible(false);
  view->setPosition(DesignPoint(515.03f, 389));
  view->setAnimation(1, "Idle", true);
  view->clearTrack(0);
  view->setScale(0.4f);
  view->setLocalZOrder(1);
  back_[static_cast<size_t>(contestant_)]->setVisible(true);
}

void Catwalk::characterExit() {
  hint_->HideHint();
  card_->runAction(
      engine::Sequence::create(engine::DelayTime::create(0.1f),
                               engine::EaseBackInOut::create(engine::MoveBy::create(
                                   2.0f, {static_cast<float>(I5_Width) - kCardTravel, 0}))));
  runAction(engine::Sequence::create(engine::DelayTime::create(1.1f),
                                     SoundAction::create("panel exit.mp3", 0.52f, 0)));
  skeleton::SkeletonAnimation* view = back_[static_cast<size_t>(contestant_)];
  WalkOut(view);
  view->runAction(engine::Sequence::create(MoveAndScale(DesignPoint(419, 380), 0.43f),
                                           engine::CallFunc::create([this] { afterExit(); })));
}

void Catwalk::afterExit() {
  skeleton::SkeletonAnimation* view = back_[static_cast<size_t>(contestant_)];
  view->setVisible(false);
  view->setPosition(DesignPoint(419, 91));
  view->setScale(0.7f);
  // The last tap left the count at 5; without this reset the next contestant's first tap would
  // match no branch in onTouchBegan(), and the latch would stay shut.
  taps_ = 0;
  latch_ = false;
  if (contestant_ < kContestants) {
    cover_->setVisible(true);
    // The number goes up before characterEntry(), which picks the view, name, flag and country by
    // it.
    ++contestant_;
    characterEntry();
    return;
  }
  scheduleOnce(
      [this](float) {
        AddParticle(this, "ViewCmplt_StarParticle.plist", {WindowSize().width / 2, 100}, false,
                    true, 0);
        engine::Audio::instance().playEffect("PARTICLE.mp3");
        scheduleOnce(
            [this](float) {
              // The board's number is set before the board is created; the board opens 3 s after
              // the stars, and if creation fails nothing is added.
              WhichScoreBoard = kBoard;
              if (JudgeScoreView* board = JudgeScoreView::create()) addChild(board, kBoardZ);
            },
            3.0f, "ScoreBoard");
      },
      0, "Stars");
}
