/*
 * Crowns the contestant with the best total in a show that runs by itself. Create_PlayArea settles
 * the winner and prepares the cast, a hidden cover and a hidden sash. Closing the card starts
 * ViewStart, whose speech leads to name; the sequence there calls crown, applause and stars in
 * turn, and stars brings in the prize wheel. The contestants' idle moves run beside this on a
 * callback of their own, sharing animation track 1 with the crowning.
 */
#include "game/stage/winner_announcement.h"

#include <utility>

#include "game/foundation/design_space.h"
#include "game/foundation/game_state.h"
#include "game/foundation/node_builders.h"
#include "game/foundation/particle_bursts.h"
#include "game/foundation/plain_sprite.h"
#include "game/foundation/screen_steps.h"
#include "game/foundation/skeleton_queries.h"
#include "game/foundation/sound_action.h"
#include "game/shell/spin_the_wheel.h"
#include "game/stage/anchor_speech.h"
#include "game/stage/random_animation.h"
#include "game/stage/stage_cast.h"
#include "platform/engine/actions.h"
#include "platform/engine/audio.h"
#include "platform/engine/log.h"
#include "platform/engine/sprite.h"
#include "platform/skeleton/skeleton_animation.h"

namespace {
constexpr int kCard = 17;
constexpr int kCoverZ = 10000;
constexpr int kSashZ = 3;
constexpr int kBurstZ = 1000;
constexpr int kWheelZ = 10000;
constexpr int kWheelTag = 555;

// Where each contestant stands, and for each possible winner where the anchor goes and where the
// sash flies from and to.
struct Spot {
  engine::Vec2 stands;
  engine::Vec2 anchor;
  engine::Vec2 sashFrom;
  engine::Vec2 sashTo;
  VoiceLine name;
};

const Spot& SpotOf(int contestant) {
  static const Spot spots[WinnerAnnouncement::kContestants] = {
      {{508, 191}, {572, 189}, {519, 582}, {506, 463}, {"Kunal from India.mp3", 1.88f}},
      {{694, 191}, {758, 189}, {703, 582}, {693, 463}, {"Ethan from United States.mp3", 2.4f}},
      {{329, 191}, {393, 189}, {345, 582}, {329, 463}, {"Harry from England.mp3", 1.96f}},
  };
  // Contestants count from 1 and the table from 0, with no range check here, so the caller must
  // pass 1 to 3.
  return spots[contestant - 1];
}

}  // namespace

engine::Scene* WinnerAnnouncement::createScene() {
  return createSceneWith<WinnerAnnouncement>();
}

int WinnerAnnouncement::WinnerOf(int a, int b, int c, int player) {
  if (a == 0 && b == 0 && c == 0) return player;
  // Totals of 40, 55 and 55 give 3, because the third equals the best; 55, 55 and 40 fail this
  // test and give 2 on the next line.
  if (c >= a && c >= b) return 3;
  return b >= a ? 2 : 1;
}

skeleton::SkeletonAnimation* WinnerAnnouncement::getContestant(int contestant) const {
  return contestant >= 1 && contestant <= kContestants ? boys_[static_cast<size_t>(contestant)]
                                                       : nullptr;
}

bool WinnerAnnouncement::init() {
  // The card is added only once the frame has been built; if either fails, init stops before the
  // play area exists.
  if (!initStageFrame("2.Teacher In the School.mp3", CardOrder::kByScreen) || !addIntroduction()) {
    return false;
  }
  Create_PlayArea();
  applyNarrowLayout();
  return true;
}

void WinnerAnnouncement::Create_PlayArea() {
  lights_ = LightEffect(this);
  winner_ = WinnerOf(FinalTotalScore[1], FinalTotalScore[2], FinalTotalScore[3], WhichCharacter);
  // A player's contestant outside 1 to 3 is never chosen at the selection; the first one stands in.
  if (winner_ < 1 || winner_ > kContestants) winner_ = 1;
  // Stored after the fallback above, so the global and winner_ agree and both lie in 1 to 3, as
  // SpotOf and boys_ require.
  Which_Char_Win = winner_;
  engine::log("Crowned contestant %d for the totals %d %d %d", winner_, FinalTotalScore[1],
              FinalTotalScore[2], FinalTotalScore[3]);
  addAnchor(0.6f, {865, 182});
  for (int c = 1; c <= kContestants; ++c) {
    skeleton::SkeletonAnimation* boy = createFrontView(this, c, 0.52f, SpotOf(c).stands, 2);
    boy->setAnimation(1, "Idle", false);
    // Indexed by contestant number, so element 0 stays null.
    boys_[static_cast<size_t>(c)] = boy;
  }
  cover_ = createSprite(this, {"Common_Loading Image.png", WindowCentre(), kCoverZ});
  cover_->setVisible(false);
  for (int c = 1; c <= kContestants; ++c) {
    // Four moves, so a draw of 6 picks index 2, "Rendom_1". The "Idle" set above is the last entry
    // on track 1, which lets randomAnimation queue behind it from its first run.
    idle_.push_back({boys_[static_cast<size_t>(c)], {"Idle", "Idle_EB", "Rendom_1", "Rendom_2"}});
  }
  schedule([this](float) { randomAnimation(idle_); }, "randomAnimation");
  sash_ = createPlainSprite(this, "MRZentavo_Balt_Common.png", {0, 0}, kSashZ);
  sash_->setVisible(false);
  sash_->setRotation(-15);
}

void WinnerAnnouncement::IntroductionClosed(int card) {
  if (card == kCard) ViewStart();
}

void WinnerAnnouncement::ViewStart() {
  const int winner = winner_;
  AnchorSpeech(this, anchor_,
               {{{"Ladies and  Gentlemen_01.mp3", 5.92f},
                 {"Ladies and  Gentlemen_02.mp3", 4.91f},
                 {"Alright, hold your breaths, everyone.mp3", 8.4f}},
                false,
                0,
                {},
                [this, winner] { name(winner); }});
}

void WinnerAnnouncement::name(int winner) {
  const Spot& spot = SpotOf(winner);
  anchor_->setAnimation(1, "Tag_Idle", false);
  anchor_->setPosition(spot.anchor);
  runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                     SoundAction::create(spot.name.file, spot.name.seconds, 0)));
  ShowSlot(anchor_, "MR");
  // Shown in the same step as the anchor's jump to the winner's side, above the whole cast, and
  // taken away by crown 1 s later.
  cover_->setVisible(true);
  for (int c = 1; c <= kContestants; ++c) boys_[static_cast<size_t>(c)]->setVisible(true);
  // Counted from the naming, crown comes at 1 s, applause at 6 s and the applause line at 6.1 s.
  // The winner's name is spoken by a separate sequence, also from 1 s, so it sounds during the
  // crowning instead of delaying it.
  runAction(engine::Sequence::create(
      engine::DelayTime::create(1.0f), Call([this, winner] { crown(winner); }),
      engine::DelayTime::create(5.0f), Call([this] { applause(); }),
      engine::DelayTime::create(0.1f),
      SoundAction::create("Please give him the round of applause ladies and "
                          "gentlemen.mp3",
                          4.1f, 0),
      Call([this] { stars(); })));
}

void WinnerAnnouncement::crown(int winner) {
  const Spot& spot = SpotOf(winner);
  cover_->setVisible(false);
  engine::Audio::instance().playEffect("cheer.mp3");
  anchor_->setAnimation(1, "Tag_Idle", false);
  // Queued behind "Tag_Idle" on the same track, so the anchor waits, hands over the sash and then
  // idles in a loop.
  anchor_->addAnimation(1, "Tag_on_Boy", false, 0);
  anchor_->addAnimation(1, "Idle_EB", true, 0);
  skeleton::SkeletonAnimation* boy = boys_[static_cast<size_t>(winner)];
  sash_->setPosition(spot.sashFrom);
  // The sash stays hidden for 2 s, then takes 0.5 s to reach the winner while turning from the -15
  // degrees set in Create_PlayArea to upright.
  sash_->runAction(engine::Sequence::create(
      engine::DelayTime::create(2.0f), engine::Show::create(),
      engine::Spawn::create(engine::RotateTo::create(0.5f, 0),
                            engine::MoveTo::create(0.5f, spot.sashTo)),
      Call([this, boy] {
        // Replaces whatever idle move is playing. "Win" does not loop and is then the last entry
        // on track 1, so randomAnimation can queue the next idle moves behind it.
        boy->setAnimation(1, "Win", false);
        engine::Size window = WindowSize();
        for (const char* burst : {"blastsparkle.plist", "WinningParticle.plist"}) {
          AddParticle(this, burst, {window.width / 2, window.height}, false, true, kBurstZ);
        }
        // The winner's own sash slot appears before the flying sprite is hidden in the next step,
        // so the sash does not vanish in between.
        ShowSlot(boy, "MR");
      }),
      engine::Hide::create()));
  // The anchor's sash goes 1.5 s before her two moves end: lengths of 2 s and 1.2 s give 1.7 s.
  // The clamp keeps the delay at 0 or more when the moves are short or absent, as an absent one
  // counts as 0 s.
  float handOver = AnimationWait(anchor_, "Tag_Idle") + AnimationWait(anchor_, "Tag_on_Boy");
  runAction(engine::Sequence::create(engine::DelayTime::create(std::max(0.0f, handOver - 1.5f)),
                                     Call([this] { HideSlot(anchor_, "MR"); })));
}

void WinnerAnnouncement::applause() {
  for (const char* step :
       {"lipsing_1_Step_1", "lipsing_1_Step_2", "lipsing_1_Step_2", "lipsing_1_Step_3"}) {
    // Added and not set, so the steps line up behind what crown put on track 1; the middle step
    // plays twice.
    anchor_->addAnimation(1, step, false, 0);
  }
  anchor_->addAnimation(1, "Idle_EB", true, 0);
}

void WinnerAnnouncement::stars() {
  AddParticle(this, "ViewCmplt_StarParticle.plist", {WindowSize().width / 2, 100}, false, true,
              kBurstZ);
  engine::Audio::instance().playEffect("ViewCmplt_StarParticle.mp3");
  // The wheel comes 3 s after the stars. If it cannot be created, nothing is added and the stage
  // simply stays as it is.
  runAction(engine::Sequence::create(engine::DelayTime::create(3.0f), Call([this] {
                                       if (SpinTheWheel* wheel = SpinTheWheel::create()) {
                                         addChild(wheel, kWheelZ, kWheelTag);
                                         wheel->setScaleX(0.8f);
                                       }
                                     })));
}
