// Level 9, the winner announcement: the winner chosen from the contest totals as the screen is
// built, and the crowning from the card's close: the anchor's three lines, her walk to the winner
// and his name, the sash flying onto him with the cheer and the bursts, the applause, the stars
// and the prize wheel at 33.43 s.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/game_state.h"
#include "game/foundation/google_analytics.h"
#include "game/shell/introduction_screen.h"
#include "game/shell/setting_panel.h"
#include "game/shell/spin_the_wheel.h"
#include "game/stage/winner_announcement.h"
#include "platform/engine/log.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/sprite.h"
#include "platform/skeleton/skeleton_animation.h"
#include "tests/game/stage_fixture.h"

namespace {

using skeleton::SkeletonAnimation;

class WinnerTest : public StageTest {
 protected:
  // The totals must be in place before the screen is opened, since the winner is worked out while
  // it is built. They are stored from index 1, matching the contestants' numbers.
  WinnerAnnouncement* openWith(int a, int b, int c) {
    FinalTotalScore[1] = a;
    FinalTotalScore[2] = b;
    FinalTotalScore[3] = c;
    return open<WinnerAnnouncement>(&WinnerAnnouncement::createScene, 17);
  }

  static std::string track1(const SkeletonAnimation* node) {
    const skeleton::TrackEntry* entry = node->getCurrent(1);
    return entry ? entry->name() : "";
  }

  // The sash worn by a figure is a slot of its skeleton, shown or hidden through its alpha: 1 is
  // visible, 0 hidden. The slot is read unchecked, so the skeleton must have one called MR.
  static float sashAlpha(SkeletonAnimation* node) { return node->findSlot("MR")->color.a; }

  // Looks at direct children and not deeper, and keeps their order. The cast also accepts classes
  // derived from T.
  template <class T>
  static std::vector<T*> childrenOf(engine::Node* node) {
    std::vector<T*> found;
    for (engine::Node* child : node->getChildren()) {
      if (auto* one = dynamic_cast<T*>(child)) found.push_back(one);
    }
    return found;
  }
};

TEST_F(WinnerTest, TheHighestTotalIsCrownedTiesGoToTheHigherNumberAndNoScoresCrownThePlayer) {
  struct Case {
    int a, b, c;
    int player;
    int winner;
  };
  // With 7, 3, 7 contestants 1 and 3 tie and the higher number, 3, wins. With 9, 8, 8 the tie lies
  // below the top, so 1 wins. The player's own number matters just when the three totals are zero:
  // 4, 4, 4 with player 1 still crowns 3.
  const Case cases[] = {
      {0, 0, 0, 2, 2}, {0, 0, 0, 3, 3}, {5, 5, 0, 1, 2},    {7, 3, 7, 1, 3},
      {9, 8, 8, 2, 1}, {4, 4, 4, 1, 3}, {60, 75, 70, 1, 2}, {0, 0, 1, 1, 3},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(std::to_string(each.a) + "," + std::to_string(each.b) + "," +
                 std::to_string(each.c) + " player " + std::to_string(each.player));
    WhichCharacter = each.player;
    // Zero is no contestant's number, so a winner left over from the preceding case cannot satisfy
    // the check.
    Which_Char_Win = 0;
    WinnerAnnouncement* show = openWith(each.a, each.b, each.c);
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(Which_Char_Win, each.winner);
    // The static rule, called directly, must agree with what the screen stored while it was being
    // built.
    EXPECT_EQ(WinnerAnnouncement::WinnerOf(each.a, each.b, each.c, each.player), each.winner);
  }
}

TEST_F(WinnerTest, TheStageAndTheCastAsTheShowBegins) {
  std::vector<std::string> screens;
  GoogleAnalytics::setScreenHook([&](const std::string& name) { screens.push_back(name); });
  WinnerAnnouncement* show = openWith(1, 2, 3);
  EXPECT_EQ(screens.front(), "Mr.Zentavo Competition Mr.Quorvane Contest : WinnerAnnouncement");
  EXPECT_EQ(h_.audio().music(), "2.Teacher In the School.mp3");
  EXPECT_FLOAT_EQ(show->getScaleX(), 0.8f);
  EXPECT_EQ(show->getIntroduction()->getLocalZOrder(), 100000);
  EXPECT_EQ(show->getLevelExit()->getLocalZOrder(), 1000);
  EXPECT_EQ(show->getAnchor()->getPosition(), engine::Vec2(865, 182));
  EXPECT_EQ(sashAlpha(show->getAnchor()), 0.0f);
  // Entry 0 is a filler so that contestant numbers index the table directly. From left to right
  // the boys stand in the order 3, 1, 2.
  const engine::Vec2 stands[4] = {{}, {508, 191}, {694, 191}, {329, 191}};
  for (int c = 1; c <= 3; ++c) {
    SkeletonAnimation* boy = show->getContestant(c);
    EXPECT_EQ(boy->getPosition(), stands[c]);
    EXPECT_FLOAT_EQ(boy->getScale(), 0.52f);
    EXPECT_EQ(boy->getLocalZOrder(), 2);
    EXPECT_EQ(sashAlpha(boy), 0.0f);
    EXPECT_EQ(boy->findSlot("food")->color.a, 0.0f);
  }
  // This sash is a sprite of its own, apart from the slots on the skeletons. It stays hidden and
  // tilted until its flight, and straightens to 0 degrees by the time it lands.
  EXPECT_FALSE(show->getSash()->isVisible());
  EXPECT_FLOAT_EQ(show->getSash()->getRotation(), -15);
  EXPECT_FALSE(show->getCover()->isVisible());
  EXPECT_EQ(show->getCover()->getLocalZOrder(), 10000);
}

// Most steps are checked in pairs, shortly before and shortly after they are due, so that a step
// coming early fails as surely as one coming late. The order of the runTo calls matters, because
// the clock moves forward through one continuous show.
TEST_F(WinnerTest, TheCrowningRunsFromTheSpeechToTheWheelAtThirtyThreePointFourThreeSeconds) {
  // Opened before the show so that a picture, sound or animation missing at any point up to the
  // last line is counted there.
  engine::LogCapture log;
  // Contestants 1 and 2 tie at 5, so the higher number, 2, is crowned.
  WinnerAnnouncement* show = openWith(5, 5, 0);
  ASSERT_EQ(Which_Char_Win, 2);
  SkeletonAnimation* anchor = show->getAnchor();
  SkeletonAnimation* winner = show->getContestant(2);
  engine::Sprite* sash = show->getSash();
  double start = skipCard(show->getIntroduction());

  runTo(start + 12.0);
  EXPECT_NEAR(playedAt("Ladies and  Gentlemen_01.mp3"), start + 1.0, 0.03);
  EXPECT_NEAR(playedAt("Ladies and  Gentlemen_02.mp3"), start + 6.92, 0.03);
  EXPECT_NEAR(playedAt("Alright, hold your breaths, everyone.mp3"), start + 11.83, 0.03);
  // Taps do nothing.
  tapNode(winner);
  // Had a tap on either figure disturbed the sequence, the times checked below would shift.
  tapNode(anchor);

  // 20.23 s: she stands by the winner holding the sash, behind the cover.
  runTo(start + 20.2);
  // Still at her first place 0.03 s before the move is due; the next check finds her beside the
  // winner, with the sash slot switched on.
  EXPECT_EQ(anchor->getPosition(), engine::Vec2(865, 182));
  runTo(start + 20.26);
  EXPECT_EQ(track1(anchor), "Tag_Idle");
  EXPECT_EQ(anchor->getPosition(), engine::Vec2(758, 189));
  EXPECT_EQ(sashAlpha(anchor), 1.0f);
  EXPECT_TRUE(show->getCover()->isVisible());

  // 21.23 s: his name, the cheer, and the sash waiting at its start.
  runTo(start + 21.26);
  EXPECT_FALSE(show->getCover()->isVisible());
  EXPECT_NEAR(playedAt("Ethan from United States.mp3"), start + 21.23, 0.03);
  EXPECT_NEAR(playedAt("cheer.mp3"), start + 21.23, 0.03);
  // Adding the two counts checks in one go that neither loser's name was announced.
  EXPECT_EQ(plays("Kunal from India.mp3") + plays("Harry from England.mp3"), 0);
  // The sprite is already placed for its flight but not yet shown.
  EXPECT_EQ(sash->getPosition(), engine::Vec2(703, 582));
  EXPECT_FALSE(sash->isVisible());
  // The hand-over is queued behind the animation playing now, so it is looked for in the next
  // entry.
  ASSERT_NE(anchor->getCurrent(1)->next(), nullptr);
  EXPECT_EQ(anchor->getCurrent(1)->next()->name(), "Tag_on_Boy");

  // She lets go of the sash 1.5 s before her hand-over ends.
  runTo(start + 22.7);
  EXPECT_EQ(sashAlpha(anchor), 1.0f);
  runTo(start + 22.76);
  EXPECT_EQ(sashAlpha(anchor), 0.0f);

  // The flying sash appears half a second after the slot in her hand went dark, and its flight
  // ends about half a second later.
  runTo(start + 23.26);
  EXPECT_TRUE(sash->isVisible());
  runTo(start + 23.7);
  // Just before landing, the winner's own sash slot is dark and no burst exists.
  EXPECT_EQ(sashAlpha(winner), 0.0f);
  EXPECT_TRUE(childrenOf<engine::ParticleSystem>(show).empty());
  runTo(start + 23.76);
  // The flight went from (703, 582) to (693, 463). On landing the sprite is hidden and the
  // winner's slot lit at the same check, so one sash takes over from the other.
  EXPECT_EQ(sash->getPosition(), engine::Vec2(693, 463));
  EXPECT_FLOAT_EQ(sash->getRotation(), 0);
  EXPECT_FALSE(sash->isVisible());
  EXPECT_EQ(sashAlpha(winner), 1.0f);
  EXPECT_EQ(track1(winner), "Win");
  auto bursts = childrenOf<engine::ParticleSystem>(show);
  // Counted among the show's direct children, so the two bursts must be added to the show itself
  // and still be there.
  ASSERT_EQ(bursts.size(), 2u);
  for (engine::ParticleSystem* burst : bursts) {
    EXPECT_EQ(burst->getLocalZOrder(), 1000);
    EXPECT_EQ(burst->getPosition(), engine::Vec2(512, 768));
  }
  // The sash must light up on the winner alone.
  for (int loser : {1, 3}) EXPECT_EQ(sashAlpha(show->getContestant(loser)), 0.0f);

  // By 30.5 s both sounds have been requested, so their recorded times can be read together: the
  // applause line at 26.33 and the stars at 30.43.
  runTo(start + 30.5);
  EXPECT_NEAR(playedAt("Please give him the round of applause ladies and gentlemen.mp3"),
              start + 26.33, 0.03);
  EXPECT_NEAR(playedAt("ViewCmplt_StarParticle.mp3"), start + 30.43, 0.03);
  // The wheel is due at 33.43, three seconds after the stars; there is none at 33.40 and exactly
  // one at 33.46.
  runTo(start + 33.4);
  EXPECT_TRUE(childrenOf<SpinTheWheel>(show).empty());
  runTo(start + 33.46);
  auto wheels = childrenOf<SpinTheWheel>(show);
  ASSERT_EQ(wheels.size(), 1u);
  EXPECT_EQ(wheels[0]->getLocalZOrder(), 10000);
  EXPECT_EQ(wheels[0]->getTag(), 555);
  EXPECT_FLOAT_EQ(wheels[0]->getScaleX(), 0.8f);
  // The result must outlast the ceremony unchanged.
  EXPECT_EQ(Which_Char_Win, 2);
  EXPECT_EQ(log.count("no such animation"), 0);
  EXPECT_EQ(log.count("missing asset"), 0);
}

}  // namespace
