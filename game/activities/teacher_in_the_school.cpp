/*
 * Runs an alphabet lesson stepped by two buttons. init builds the classroom and then waits:
 * nothing is taught until the introduction card closes and StartView teaches the first letter.
 * From then on a tap changes letter_, updates the buttons and ends in commonNextPrevTap, which
 * reads letter_ to pick the pictures and the voice. The buttons' opacity is also their state: only
 * one at full 255 accepts a tap, which keeps letter_ within 1 to kLetters. The idle step runs
 * beside all this and refills the teacher's animation track.
 */
#include "game/activities/teacher_in_the_school.h"

#include "game/foundation/design_space.h"
#include "game/foundation/feedback_effects.h"
#include "game/foundation/game_state.h"
#include "game/foundation/hint_animation.h"
#include "game/foundation/image_change_action.h"
#include "game/foundation/node_builders.h"
#include "game/foundation/particle_bursts.h"
#include "game/foundation/particle_setup.h"
#include "game/foundation/plain_sprite.h"
#include "game/foundation/random_draws.h"
#include "game/foundation/sound_cues.h"
#include "game/shell/introduction_screen.h"
#include "game/shell/setting_panel.h"
#include "game/shell/spin_the_wheel.h"
#include "platform/engine/actions.h"
#include "platform/engine/audio.h"
#include "platform/engine/director.h"
#include "platform/engine/random.h"
#include "platform/engine/sprite.h"
#include "platform/skeleton/skeleton_animation.h"

namespace {
constexpr int kTrack = 1;
// The largest 32-bit count; at two seconds a pulse it outlasts any session, so in practice a pulse
// ends when the card's actions are stopped.
constexpr uint32_t kEndless = 4294967295u;

// Letters count from 1, so 3 with the prefix TIS_Thumb_ gives TIS_Thumb_C.png; a number outside 1
// to 26 would give a character that is not a capital letter.
std::string letterFile(const char* prefix, int letter) {
  return std::string(prefix) + static_cast<char>('A' + letter - 1) + ".png";
}

// One pupil at a desk: where each picture stands and the order they are added in, later on top.
struct Pupil {
  engine::Vec2 table;
  float tableScale;
  engine::Vec2 chair;
  int number;
  engine::Vec2 pupil;
  // The pupil's second picture (a design point), or none when its file is empty.
  const char* extra;
  engine::Vec2 extraAt;
  // The order of adding: t table, c chair, p pupil, e extra, f chair front.
  const char* order;
};

// Every order string needs its p, because buildPupils uses the pupil's sprite after the loop, and
// only a row that names an extra picture may hold an e.
constexpr Pupil kPupils[] = {
    {{330, 236}, 1.0f, {333, 201}, 1, {340, 77}, "", {}, "tpcf"},
    {{767, 236}, 1.0f, {768, 198}, 2, {758, 82}, "", {}, "tpcf"},
    {{317, 122}, 0.97f, {309, 72}, 3, {310, 18}, "TIS_CHaracterUSe_33.png", {309, 62}, "tcpef"},
    {{767, 122}, 0.97f, {771, 72}, 4, {770, 16}, "TIS_CHaracterUSe_44.png", {772, 15}, "tecpf"},
};
}  // namespace

TeacherInTheSchool* TeacherInTheSchool::create() {
  return engine::createAutoreleased<TeacherInTheSchool>();
}

engine::Scene* TeacherInTheSchool::createScene() {
  return createSceneWith<TeacherInTheSchool>();
}

bool TeacherInTheSchool::init() {
  if (!initLayer()) return false;
  letter_ = 1;
  introduction_ =
      IntroductionScreen::AddTo(this, kIntroductionCard, IntroductionScreen::kOverDeepScreen);

  playMusic("2.Teacher In the School.mp3");
  openScreen();

  particles_ = ParticleSetup::create();
  if (particles_) addChild(particles_, 100);
  createPlainSprite(this, "TIS_BG.png", WindowCentre(), 0);
  panel_ = SettingPanel::create();
  if (panel_) addChild(panel_, 1000);
  hint_ = HintAnimation::create();
  if (hint_) addChild(hint_, 100);
  scheduleOnce([this](float) { Start_Vocal(); }, 1.0f, "Start_Vocal");

  Create_PlayArea();
  applyNarrowLayout();
  return true;
}

// Animation names begin with the chosen character's number: with WhichCharacter at 2, _Idle
// becomes 2_Idle.
std::string TeacherInTheSchool::move(const char* name) const {
  return std::to_string(WhichCharacter) + name;
}

void TeacherInTheSchool::Create_PlayArea() {
  teacher_ = createSkeletonAnimation(this, "classroom_Boy_1.json", "classroom_Boy_1.atlas", 1.0f,
                                     DesignPoint(231, 142), 4);
  teacher_->setAnimation(kTrack, move("_Idle_EB"), true);
  // The first entry is repeated at the end, so a random pick lands on that move about two times in
  // five; entries 0 and 1 also close each round queued by RandmAnimation.
  idle_ = {move("_Idle_EB"), move("_Idle"), move("_Happy"), move("_Happy_EB"), move("_Idle_EB")};
  schedule(&TeacherInTheSchool::RandmAnimation);

  letterCard_ = createPlainSprite(this, letterFile("TIS_", 1), DesignPoint(390, 563), 0);
  pictureCard_ = createPlainSprite(this, letterFile("TIS_Thumb_", 1), DesignPoint(697, 596), 0);
  // Scale zero hides the cards until commonNextPrevTap grows them.
  letterCard_->setScale(0);
  pictureCard_->setScale(0);

  DesignFactors design = CurrentDesignFactors();
  next_ = createPlainSprite(this, "TIS_Next.png", {836 * design.sx, 719 * design.sy - 4}, 3);
  previous_ = createPlainSprite(this, "TIS_Next.png", {279, 718 * design.sy - 4}, 3);
  previous_->setFlippedX(true);
  // Nothing comes before the first letter, so previous starts greyed and onTouchBegan ignores it.
  previous_->setOpacity(kGreyed);
  buildPupils();
}

void TeacherInTheSchool::buildPupils() {
  constexpr int kPupilZ = 5;
  for (const Pupil& p : kPupils) {
    engine::Sprite* pupil = nullptr;
    // All pieces share one z order, so the sequence of letters in the string alone decides what
    // covers what.
    for (const char* step = p.order; *step; ++step) {
      switch (*step) {
        case 't':
          createPlainSprite(this, "TIS_taBLE.png", p.table, kPupilZ)->setScale(p.tableScale);
          break;
        case 'c':
          createPlainSprite(this, "TIS_chair.png", p.chair, kPupilZ);
          break;
        case 'p':
          pupil = createPlainSprite(this, "TIS_CHaracterUSe_" + std::to_string(p.number) + ".png",
                                    p.pupil, kPupilZ);
          // With the anchor near the bottom, the small stretch below lifts the pupil's head and
          // leaves the lower edge almost still.
          pupil->setAnchorPoint({0.5f, 0.1f});
          break;
        case 'e':
          createPlainSprite(this, p.extra, DesignPoint(p.extraAt), kPupilZ)
              ->setAnchorPoint({0.5f, 0.1f});
          break;
        case 'f':
          createPlainSprite(this, "TIS_chair1.png", p.chair, kPupilZ);
          break;
        default:
          break;
      }
    }
    // The random part of the wait is drawn once per pupil, here, so each keeps a steady rhythm of
    // its own and the four fall out of step.
    pupil->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(2.0f + RandomUnitFraction()),
        engine::ScaleTo::create(0.5f, 1.0f, 1.004f), engine::ScaleTo::create(0.5f, 1.0f, 1.0f))));
  }
}

// Acts only when nothing is queued behind the playing move. The teaching move set by
// commonNextPrevTap replaces what was on the track, so the next call finds no follower and lines
// up idles behind it; that brings the teacher back to rest.
void TeacherInTheSchool::RandmAnimation(float) {
  const skeleton::TrackEntry* current = teacher_->getCurrent(kTrack);
  if (current && current->hasNext()) return;
  const std::string& any = idle_[engine::Random::instance().next32() % idle_.size()];
  teacher_->addAnimation(kTrack, any, false);
  teacher_->addAnimation(kTrack, idle_[0], false);
  teacher_->addAnimation(kTrack, idle_[1], false);
}

void TeacherInTheSchool::IntroductionClosed(int card) {
  if (card == kIntroductionCard) StartView();
}

void TeacherInTheSchool::StartView() {
  createPlainSprite(this, "TIS_Equal.png", DesignPoint(504, 569), 0);
  startCardPulse(letterCard_, 1.0f);
  startCardPulse(pictureCard_, 1.0f);
  // letter_ is still 1 here, so this teaches A without a tap.
  commonNextPrevTap();
  if (hint_) hint_->ShowArrowHint(next_->getPosition() + engine::Vec2(30, -20), 131, 1.0f, 6);
}

void TeacherInTheSchool::startCardPulse(engine::Sprite* card, float delay) {
  card->runAction(engine::Sequence::create(
      engine::DelayTime::create(delay),
      engine::Repeat::create(engine::Sequence::create(engine::ScaleTo::create(1.0f, 0.8f),
                                                      engine::ScaleTo::create(1.0f, 1.0f)),
                             kEndless)));
}

void TeacherInTheSchool::commonNextPrevTap() {
  runAction(
      engine::Sequence::create(engine::DelayTime::create(0.5f), engine::CallFunc::create([this] {
                                 teacher_->setAnimation(kTrack, move("_Teaching_3"), false);
                               })));
  // The old pulse also drives the scale and would fight the shrink below.
  letterCard_->stopAllActions();
  pictureCard_->stopAllActions();
  engine::Audio::instance().playEffect("Alphabet_" + std::to_string(letter_) + ".mp3");
  for (auto [card, prefix] :
       {std::pair{letterCard_, "TIS_"}, std::pair{pictureCard_, "TIS_Thumb_"}}) {
    // The picture is swapped at scale zero, where the change cannot be seen. The steps take 0.6 +
    // 0.2 + 0.6 = 1.4 s, just inside the 1.5 s of kLetterLock that a tap asks for.
    card->runAction(engine::Sequence::create(
        engine::EaseBackIn::create(engine::ScaleTo::create(0.6f, 0.0f)),
        ImageChangeAction::create(letterFile(prefix, letter_)), engine::DelayTime::create(0.2f),
        engine::EaseBackOut::create(engine::ScaleTo::create(0.6f, 1.0f))));
    // Runs beside the sequence above, so its 3 s delay has to outlast those 1.4 s, or two actions
    // would set the scale at once.
    startCardPulse(card, 3.0f);
  }
  // The new cards grow from 0.8 s to 1.4 s, so the sparks come halfway through.
  runAction(engine::Sequence::create(
      engine::DelayTime::create(1.1f), engine::CallFunc::create([this] {
        AddParticle(this, "ToolApplyParticle.plist", DesignPoint(574, 564), false, false, 1000);
        engine::Audio::instance().playEffect("ToolApplyParticle.mp3");
      })));
}

bool TeacherInTheSchool::onTouchBegan(engine::Touch* touch, engine::Event*) {
  recordTouch(touch);
  if (isTouched(next_) && next_->getOpacity() == 255) {
    tapNext();
  } else if (isTouched(previous_) && previous_->getOpacity() == 255) {
    tapPrevious();
  }
  return true;
}

void TeacherInTheSchool::tapNext() {
  if (hint_) hint_->HideHint();
  // Stopping an effect can leave the button at an in-between size, so the scale is set back by
  // hand.
  next_->stopAllActions();
  next_->setScale(1.0f);
  // Silences the last letter's voice; it comes before TapSound so that the tap itself is still
  // heard.
  engine::Audio::instance().stopAllEffects();
  TapSound();
  BouncingJelly(next_, 0.2f, 0.0f);
  ++letter_;
  Touch_Method(kLetterLock);
  // A step forward always leaves at least A behind, so previous opens again.
  previous_->setOpacity(255);
  if (letter_ == kLetters) {
    next_->setOpacity(kGreyed);
    Touch_Method(kEndLock);
    engine::Size window = engine::Director::instance().getWinSize();
    // The stars come at 5 s and the wheel 7 - 5 = 2 s later, both within the 20 s of kEndLock.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kStarsAfter), engine::CallFunc::create([this, window] {
          if (particles_) particles_->ResetParticle(true, {window.width / 2, 100}, 0);
        }),
        engine::DelayTime::create(kWheelAfter - kStarsAfter), engine::CallFunc::create([this] {
          WhichSubLevel[3] = 0;
          if (SpinTheWheel* wheel = SpinTheWheel::create()) {
            addChild(wheel, 10000, 555);
            wheel->setScaleX(0.8f);
          }
        })));
  } else {
    ScaleInOutEffect(next_, 4.5f);
  }
  commonNextPrevTap();
}

void TeacherInTheSchool::tapPrevious() {
  if (hint_) hint_->HideHint();
  next_->stopAllActions();
  previous_->stopAllActions();
  next_->setScale(1.0f);
  engine::Audio::instance().stopAllEffects();
  TapSound();
  BouncingJelly(previous_, 0.2f, 0.0f);
  --letter_;
  Touch_Method(kLetterLock);
  // After a step back there is a next letter again, even when coming from Z.
  next_->setOpacity(255);
  if (letter_ == 1) previous_->setOpacity(kGreyed);
  ScaleInOutEffect(next_, 4.5f);
  commonNextPrevTap();
}
