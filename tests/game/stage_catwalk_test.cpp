// Level 2, the catwalk: the stage, the card and the cast as built; then the anchor's two lines and
// each contestant's turn of five taps (walk forward, three poses, turn), the cheers no closer than
// 9.92 s, the exit up the ramp, and after the third contestant the stars and score board 1.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/foundation/design_space.h"
#include "game/foundation/google_analytics.h"
#include "game/foundation/hint_animation.h"
#include "game/shell/setting_panel.h"
#include "game/stage/catwalk.h"
#include "game/stage/judge_score_view.h"
#include "game/stage/stage_cast.h"
#include "platform/engine/label.h"
#include "platform/engine/log.h"
#include "platform/engine/particle_system.h"
#include "platform/skeleton/skeleton_animation.h"
#include "tests/game/stage_fixture.h"

namespace {

using skeleton::SkeletonAnimation;

// Leads the three contestants over the ramp on a stepped clock, with expected times counted from
// earlier events. The fixture opens the show with its card still up; one test reads the stage in
// that state, the other dismisses the card and plays on. In each round the entry, the tap that
// starts the walk and the tap that turns the contestant serve as reference times, and the turn
// plus 4.1 s becomes the next entry. The expected number of cheers runs on through the rounds,
// because the log of played sounds does too.
struct Introduction {
  const char* name;
  const char* country;
  const char* first;
  double firstSeconds;
  const char* second;
};

// Entry 0 is a filler with null strings, so that contestants 1 to 3 index the table directly; it
// must not be read. Only the first line has a length, as it alone decides when another line
// starts.
const Introduction kContestants[4] = {
    {},
    {"Kunal", "India", "The first contestant is from India. Kunal...24 years old_01.mp3", 6.32,
     "The first contestant is from India. Kunal...24 years old_02.mp3"},
    {"Ethan", "USA", "Next  contestant is from the United States.mp3", 6.39,
     "The last but not the least contestant is from the United States_02.mp3"},
    {"Harry", "England", "Next Contestant is from England_01.mp3", 5.74,
     "Next Contestant is from England_02.mp3"},
};

class CatwalkTest : public StageTest {
 protected:
  // The hook is set before the show opens, otherwise the screen name reported on opening would be
  // missed. If the assertion fails, the test body does not run, so the tests can use show_ without
  // checking it.
  void SetUp() override {
    GoogleAnalytics::setScreenHook([this](const std::string& name) { screens_.push_back(name); });
    show_ = open<Catwalk>(&Catwalk::createScene, 4);
    ASSERT_NE(show_, nullptr);
  }

  std::string track1(const SkeletonAnimation* node) const {
    const skeleton::TrackEntry* entry = node->getCurrent(1);
    return entry ? entry->name() : "";
  }

  /// Steps until `done` holds, for at most `seconds`; answers whether it came.
  bool runUntil(const std::function<bool()>& done, double seconds) {
    double end = h_.time() + seconds;
    while (!done()) {
      if (h_.time() > end) return false;
      runFor(1.0 / 60);
    }
    return true;
  }

  void tapTarget() { tapNode(show_->getTapTarget()); }

  Catwalk* show_ = nullptr;
  std::vector<std::string> screens_;
};

TEST_F(CatwalkTest, TheStageTheCardAndTheCastAsTheShowBegins) {
  EXPECT_EQ(std::count(screens_.begin(), screens_.end(),
                       "Mr.Zentavo Competition Mr.Quorvane Contest : Catwalk"),
            1);
  EXPECT_EQ(h_.audio().music(), "3.cat walk view introduction of each participants.mp3");
  EXPECT_FLOAT_EQ(show_->getScaleX(), 0.8f);
  EXPECT_EQ(show_->getIntroduction()->getTag(), 555);
  EXPECT_EQ(show_->getHint()->getLocalZOrder(), 100);
  EXPECT_EQ(pictureOf(show_->getHint()->getArrow()), "Common_ArrowIndication2.png");
  EXPECT_EQ(show_->getLevelExit()->getLocalZOrder(), 1000);

  EXPECT_FALSE(show_->getCover()->isVisible());
  EXPECT_EQ(show_->getCover()->getLocalZOrder(), 10000);
  EXPECT_EQ(show_->getTapTarget()->getPosition(), kParkingPoint);
  EXPECT_EQ(show_->getTapTarget()->getLocalZOrder(), -100);
  EXPECT_FLOAT_EQ(show_->getTapTarget()->getScaleY(), 3.0f);

  engine::Sprite* card = show_->getCard();
  EXPECT_EQ(card->getPosition(), engine::Vec2(-490.42f, 167.36f + 30));
  EXPECT_EQ(pictureOf(show_->getFlag()), "CS_CountryFlag_1.png");
  EXPECT_EQ(show_->getFlag()->getParent(), card);
  struct Text {
    engine::Label* label;
    const char* text;
    float size;
    engine::Vec2 at;
  };
  // Both labels share parent, tag, colours and outline; the table holds just what differs between
  // them.
  for (Text t : {Text{show_->getCountryLabel(), "India", 32, {364.32f, 56.03f}},
                 Text{show_->getNameLabel(), "Kunal", 28, {361.32f, 104.95f}}}) {
    EXPECT_EQ(t.label->getParent(), card);
    EXPECT_EQ(t.label->getString(), t.text);
    EXPECT_FLOAT_EQ(t.label->getFontSize(), t.size);
    EXPECT_EQ(t.label->getPosition(), t.at);
    EXPECT_EQ(t.label->getTag(), 1);
    EXPECT_EQ(t.label->getTextColor(), engine::Color4B(16, 0, 250, 255));
    EXPECT_EQ(t.label->getOutlineWidth(), 2);
    EXPECT_EQ(t.label->getOutlineColor(), engine::Color4B(255, 255, 255, 255));
    EXPECT_TRUE(t.label->isGlowEnabled());
    EXPECT_EQ(t.label->getGlowColor(), engine::Color4B(255, 255, 255, 255));
  }

  SkeletonAnimation* anchor = show_->getAnchor();
  EXPECT_FLOAT_EQ(anchor->getScale(), 0.6f);
  EXPECT_EQ(anchor->getPosition(), engine::Vec2(523, 291));
  // As built, the front views wait at the parking point while the back views already stand at
  // their place on the ramp, hidden.
  for (int c = 1; c <= 3; ++c) {
    SkeletonAnimation* front = show_->getFrontView(c);
    EXPECT_EQ(front->getPosition(), kParkingPoint);
    EXPECT_FLOAT_EQ(front->getScale(), 0.4f);
    EXPECT_EQ(front->findSlot("MR")->color.a, 0.0f);
    SkeletonAnimation* back = show_->getBackView(c);
    EXPECT_EQ(back->getPosition(), engine::Vec2(419, 91));
    EXPECT_FLOAT_EQ(back->getScale(), 0.75f);
    EXPECT_FALSE(back->isVisible());
  }
  // Contestants are numbered from 1 to 3, and a number just outside that range on either side
  // gives null.
  EXPECT_EQ(show_->getFrontView(0), nullptr);
  EXPECT_EQ(show_->getBackView(4), nullptr);
}

TEST_F(CatwalkTest, EachContestantTakesFiveTapsAndAfterTheThirdTheJudgesScoreTheRampWalk) {
  // Made after the fixture has opened the show, so it records what happens during play and not
  // while the stage is built.
  engine::LogCapture log;
  double start = skipCard(show_->getIntroduction());
  runTo(start + 0.05);
  EXPECT_EQ(track1(show_->getAnchor()), "Idle_EB");
  runTo(start + 6.8);
  EXPECT_NEAR(playedAt("Judges from the Los Angeles.mp3"), start + 1.0, 0.03);
  EXPECT_NEAR(playedAt("So are you excited to see the contestants_.mp3"), start + 6.72, 0.03);
  // The lip-sync ends with the second line, and the first entry starts 1.5 s later.
  runTo(start + 13.35);
  // The first entry is due at 14.8 s, and 1.5 s before that is 13.3 s, so this looks just after
  // the last lip-sync step has begun.
  EXPECT_EQ(track1(show_->getAnchor()), "lipsing_1_Step_3");
  EXPECT_FALSE(show_->getCover()->isVisible());

  double entry = start + 14.8;
  // The expected total over all contestants, raised just where a cheer is due, so an extra cheer
  // anywhere fails the next comparison.
  int cheers = 0;
  for (int c = 1; c <= 3; ++c) {
    SCOPED_TRACE("contestant " + std::to_string(c));
    const Introduction& who = kContestants[c];
    SkeletonAnimation* front = show_->getFrontView(c);
    SkeletonAnimation* back = show_->getBackView(c);
    // The entry starts behind the cover: anchor gone, exit button parked and touch off. One second
    // later the cover lifts on the contestant, with the exit button back in place.
    runTo(entry + 0.05);
    EXPECT_TRUE(show_->getCover()->isVisible());
    EXPECT_FALSE(show_->getAnchor()->isVisible());
    EXPECT_EQ(show_->getLevelExit()->getPosition(), kParkingPoint);
    EXPECT_FALSE(show_->isTouchEnabled());

    runTo(entry + 1.05);
    EXPECT_FALSE(show_->getCover()->isVisible());
    EXPECT_TRUE(front->isVisible());
    EXPECT_EQ(front->getPosition(), engine::Vec2(516, 389));
    EXPECT_EQ(show_->getLevelExit()->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(show_->getNameLabel()->getString(), who.name);
    EXPECT_EQ(show_->getCountryLabel()->getString(), who.country);
    EXPECT_EQ(pictureOf(show_->getFlag()), "CS_CountryFlag_" + std::to_string(c) + ".png");
    EXPECT_NEAR(playedAt(who.first), entry + 1.0, 0.03);
    // The latch means that the next tap may count. It is already on here while touch is still off,
    // so both are needed: the tap at 1.45 s finds the latch set and is still ignored.
    EXPECT_TRUE(show_->isLatched());
    EXPECT_EQ(show_->getContestant(), c);

    // Touch comes back 1.5 s after the entry began; the card is in by then.
    runTo(entry + 1.45);
    tapTarget();
    EXPECT_EQ(show_->getTapCount(), 0);
    runTo(entry + 3.2);
    // The card's moves add up to 750 - 127 = 623 to the right, which leaves it at 132.58.
    EXPECT_NEAR(show_->getCard()->getPositionX(), -490.42f + 750 - 127, 0.01f);
    EXPECT_NEAR(playedAt("panel entry.mp3", c), entry + 2.1, 0.03);

    // A tap beside the ramp is not counted.
    h_.tap({100, 100});
    EXPECT_EQ(show_->getTapCount(), 0);

    // Tap 1: he walks forward, poses, and walks on; a second tap meanwhile is not counted.
    tapTarget();
    double walked = h_.time();
    EXPECT_EQ(show_->getTapCount(), 1);
    EXPECT_FALSE(show_->isLatched());
    // The sound comes once per counted tap, five for each contestant: the second one's first tap
    // is number 5 * 1 + 1 = 6. This also proves that the refused taps before it were silent.
    EXPECT_EQ(plays("common tap.mp3"), 5 * (c - 1) + 1);
    tapTarget();
    EXPECT_EQ(show_->getTapCount(), 1);
    EXPECT_EQ(track1(front), "Walk_Step_1");
    runTo(walked + 0.25);
    EXPECT_EQ(front->getLocalZOrder(), 3);
    runTo(walked + 4.02);
    EXPECT_EQ(front->getPosition(), DesignPoint(519.02f, 216.49f));
    EXPECT_FLOAT_EQ(front->getScale(), 0.5f);
    EXPECT_EQ(track1(front), "Rendom_1");
    // The length is read from the skeleton, so the times below follow the artwork. With a pose of
    // 2 s the cheer would come 4 + 2 = 6 s after the tap, and the second walk of 4 s would end at
    // 10 s.
    const double pose = AnimationWait(front, "Rendom_1");
    runTo(walked + 4.0 + pose + 0.03);
    ++cheers;
    EXPECT_EQ(plays("cheer.mp3"), cheers);
    double cheered = playedAt("cheer.mp3", cheers);
    runTo(walked + 8.0 + pose + 0.03);
    EXPECT_EQ(front->getPosition(), DesignPoint(519.02f, 120));
    EXPECT_FLOAT_EQ(front->getScale(), 0.7f);
    EXPECT_EQ(track1(front), "Idle_EB");
    EXPECT_TRUE(front->getCurrent(1)->loop());
    EXPECT_TRUE(show_->isLatched());
    EXPECT_EQ(show_->getTapTarget()->getPosition(), DesignPoint(522.98f, 495.82f));
    // Checked this late because the second line follows the first, for contestant 1 at 1.0 + 6.32
    // = 7.32 s after the entry; by now that has passed whatever the pose's length.
    EXPECT_NEAR(playedAt(who.second), entry + 1.0 + who.firstSeconds, 0.03);

    // Taps 2 to 4: a pose each, locked for its length; a cheer only 9.92 s after the last.
    for (int t = 2; t <= 4; ++t) {
      // Taps 2 and 3 are made without this wait and must fall within 9.92 s of the walk's cheer,
      // so they stay silent. Waiting 9.95 s lets tap 4 cheer, and the gap is then counted from
      // that tap.
      if (t == 4) runTo(cheered + 9.95);
      tapTarget();
      double posed = h_.time();
      EXPECT_EQ(show_->getTapCount(), t);
      std::string move = track1(front);
      // The pose may be any of four, so the test checks the prefix and the last digit, then uses
      // the name it found to look up the length.
      ASSERT_EQ(move.rfind("Rendom_", 0), 0u) << move;
      EXPECT_GE(move.back(), '1');
      EXPECT_LE(move.back(), '4');
      // The idle is already queued behind the pose, so he goes over to it without another tap.
      ASSERT_NE(front->getCurrent(1)->next(), nullptr);
      EXPECT_EQ(front->getCurrent(1)->next()->name(), "Idle_EB");
      if (t == 4) {
        ++cheers;
        cheered = posed;
      }
      EXPECT_EQ(plays("cheer.mp3"), cheers) << "tap " << t;
      double length = AnimationWait(front, move);
      runTo(posed + length - 0.05);
      // This tap comes 0.05 s too early and must leave no trace: the count stays, and the latch
      // still returns at the time set by the accepted tap.
      tapTarget();
      EXPECT_EQ(show_->getTapCount(), t);
      runTo(posed + length + 0.05);
      EXPECT_TRUE(show_->isLatched());
    }

    // Tap 5, with the cheer timer idle: no cheer and no pose; he turns and leaves 0.1 s later.
    runTo(cheered + 9.95);
    tapTarget();
    double turned = h_.time();
    EXPECT_EQ(show_->getTapCount(), 5);
    EXPECT_EQ(plays("cheer.mp3"), cheers);
    // The turn swaps figures: the front view is hidden and put back at the far end of the ramp,
    // small and behind, while the back view takes over the walk away.
    EXPECT_FALSE(front->isVisible());
    EXPECT_EQ(front->getPosition(), DesignPoint(515.03f, 389));
    EXPECT_FLOAT_EQ(front->getScale(), 0.4f);
    EXPECT_EQ(front->getLocalZOrder(), 1);
    EXPECT_EQ(track1(front), "Idle");
    EXPECT_TRUE(back->isVisible());
    runTo(turned + 0.05);
    EXPECT_EQ(track1(back), "");
    runTo(turned + 0.15);
    EXPECT_EQ(track1(back), "Walk_Step_1");
    // The count stays at 5 during the exit, and returns to 0 only when he has gone, ready for the
    // next contestant.
    tapTarget();
    EXPECT_EQ(show_->getTapCount(), 5);
    runTo(turned + 1.25);
    EXPECT_NEAR(playedAt("panel exit.mp3", c), turned + 1.2, 0.03);
    runTo(turned + 4.0);
    EXPECT_TRUE(back->isVisible());
    runTo(turned + 4.13);
    EXPECT_FALSE(back->isVisible());
    EXPECT_EQ(back->getPosition(), DesignPoint(419, 91));
    EXPECT_FLOAT_EQ(back->getScale(), 0.7f);
    EXPECT_EQ(show_->getTapCount(), 0);
    EXPECT_FALSE(show_->isLatched());
    // The next entry follows the exit directly. It is set from the tap and not from the clock,
    // which already stands a little later; after the third contestant the same time is when the
    // stars are due.
    entry = turned + 4.1;
  }

  // After the third: the stars on the next frame, and board 1 three seconds later.
  EXPECT_EQ(show_->getContestant(), 3);
  EXPECT_EQ(plays("PARTICLE.mp3"), 1);
  double stars = playedAt("PARTICLE.mp3");
  EXPECT_NEAR(stars, entry, 0.04);
  // A value the show does not set here, so that the checks on both sides of the 3 s mark can tell
  // when board 1 is chosen.
  WhichScoreBoard = 5;
  runTo(stars + 2.95);
  EXPECT_EQ(WhichScoreBoard, 5);
  runTo(stars + 3.05);
  EXPECT_EQ(WhichScoreBoard, 1);
  JudgeScoreView* board = nullptr;
  // The board is found by its type among the show's children, and its order of 1000 is then
  // checked on the node found.
  for (engine::Node* child : show_->getChildren()) {
    if (auto* found = dynamic_cast<JudgeScoreView*>(child)) board = found;
  }
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->getLocalZOrder(), 1000);
  runFor(0.6);
  EXPECT_EQ(plays("Judges have noted scores for all the contestants after the ramp walk.mp3"), 1);
  EXPECT_EQ(log.count("no such animation"), 0);
  EXPECT_EQ(log.count("missing asset"), 0);
}

}  // namespace
