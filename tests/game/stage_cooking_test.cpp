// Level 5, the cooking competition: the kitchen as built; the kinds each cook fetches, in order,
// for each player's contestant; the player's taps; the clock; the end by time and the end by the
// player's full bar, each leading to score board 4 once; and the clock's tick going silent when the
// screen ends.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/foundation/design_space.h"
#include "game/foundation/google_analytics.h"
#include "game/foundation/hint_animation.h"
#include "game/foundation/level_registry.h"
#include "game/foundation/scene_registry.h"
#include "game/shell/setting_panel.h"
#include "game/stage/cooking_clock.h"
#include "game/stage/cooking_competition.h"
#include "game/stage/judge_score_view.h"
#include "platform/engine/label.h"
#include "platform/engine/log.h"
#include "platform/engine/progress_timer.h"
#include "platform/skeleton/skeleton_animation.h"
#include "tests/game/stage_fixture.h"

namespace {

using skeleton::SkeletonAnimation;

constexpr const char* kTimer = "timer.mp3";

float SlotAlpha(SkeletonAnimation* node, const std::string& slot) {
  skeleton::Slot* found = node->findSlot(slot);
  return found ? found->color.a : -1.0f;
}

std::string ItemSlot(int kind) {
  return "TableItem/Cooking_TableItem" + std::to_string(kind);
}

class CookingTest : public StageTest {
 protected:
  void openAs(int player) {
    WhichCharacter = player;
    cook_ = open<CookingCompetition>(&CookingCompetition::createScene, 9);
    ASSERT_NE(cook_, nullptr);
  }

  SkeletonAnimation* playerCook() const { return cook_->getFrontCook(WhichCharacter); }

  /// Steps frame by frame to `seconds` of simulated time, observing each frame.
  void runTo(double seconds) {
    while (h_.time() + 1e-6 < seconds) {
      StageTest::runTo(h_.time() + 1.0 / 60);
      if (observe_) observe_();
    }
  }
  void runFor(double seconds) { runTo(h_.time() + seconds); }

  /// Steps until `done` holds, for at most `seconds`; answers whether it came.
  bool runUntil(const std::function<bool()>& done, double seconds) {
    double end = h_.time() + seconds;
    while (!done()) {
      if (h_.time() > end) return false;
      runFor(1.0 / 60);
    }
    return true;
  }

  /// The instances of `kind` whose picture holds the point where instance `instance` lies, in
  /// order: a tap there finds them all, and the first is the one taken.
  std::vector<engine::Sprite*> under(int kind, int instance) const {
    const engine::Vec2 at = cook_->getIngredient(kind, instance)->getPosition();
    std::vector<engine::Sprite*> found;
    for (int i = 0; engine::Sprite* item = cook_->getIngredient(kind, i); ++i) {
      if (item->getBoundingBox().containsPoint(at)) found.push_back(item);
    }
    return found;
  }

  /// Steps until the player's cook is free at his desk with bubble `n` (1 to 4) open.
  bool waitForBubble(int n, double seconds = 10) {
    return runUntil(
        [&] {
          return playerCook()->getTag() == CookingCompetition::kAtDesk &&
                 cook_->getCollected(WhichCharacter) == n;
        },
        seconds);
  }

  /// Sends the free player's cook for the kind his bubble shows.
  void fetchWanted() {
    tapNode(cook_->getIngredient(cook_->getWantedKind(), 1));
    ASSERT_EQ(playerCook()->getTag(), CookingCompetition::kWalking);
  }

  /// The player's four fetches as fast as the bubbles come; answers when his cooking started.
  double fetchAll() {
    for (int n = 1; n <= 4; ++n) {
      EXPECT_TRUE(waitForBubble(n));
      fetchWanted();
    }
    EXPECT_TRUE(
        runUntil([&] { return playerCook()->getTag() == CookingCompetition::kCooking; }, 10));
    return h_.time();
  }

  /// The score boards added to the screen.
  int boards() const {
    int count = 0;
    for (engine::Node* child : cook_->getChildren()) {
      count += dynamic_cast<JudgeScoreView*>(child) != nullptr;
    }
    return count;
  }

  /// Whether the looping tick was stopped by its id.
  bool tickStopped() {
    const unsigned id = cook_->getTimerSound();
    const auto& events = h_.audio().events();
    return std::any_of(events.begin(), events.end(),
                       [&](const auto& e) { return e.kind == "stop" && e.id == id; });
  }

  int totalScore() const { return FinalTotalScore[1] + FinalTotalScore[2] + FinalTotalScore[3]; }

  CookingCompetition* cook_ = nullptr;
  /// Called after each frame that runUntil steps.
  std::function<void()> observe_;
};

TEST_F(CookingTest, TheKitchenTheTableTheClockAndTheCooksAsTheCompetitionOpens) {
  engine::LogCapture log;
  std::vector<std::string> screens;
  GoogleAnalytics::setScreenHook([&](const std::string& name) { screens.push_back(name); });
  isWin = true;  // left over from the garden
  openAs(1);
  EXPECT_FALSE(isWin);
  EXPECT_EQ(std::count(screens.begin(), screens.end(),
                       "Mr.Zentavo Competition Mr.Quorvane Contest : CookingCompetition"),
            1);
  EXPECT_EQ(h_.audio().music(), "9.Cooking Food Competition.mp3");
  EXPECT_FLOAT_EQ(cook_->getScaleX(), 0.8f);
  EXPECT_EQ(cook_->getLevelExit()->getLocalZOrder(), 1000);
  EXPECT_EQ(cook_->getHint()->getLocalZOrder(), 100);
  EXPECT_EQ(cook_->getClockLabel()->getString(), "04:00");
  EXPECT_EQ(cook_->getClockLabel()->getLocalZOrder(), 10);
  EXPECT_TRUE(h_.audio().isPlaying(cook_->getTimerSound()));
  EXPECT_EQ(plays("Tap the object what they need.mp3"), 1);

  // 88 ingredients of 17 kinds at their points, each tagged with its kind.
  int ingredients = 0;
  for (int kind = 1; kind <= kCookingKinds; ++kind) {
    const std::vector<engine::Vec2>& places = IngredientPlaces(kind);
    ASSERT_GE(places.size(), 2u) << kind;
    for (size_t i = 0; i < places.size(); ++i, ++ingredients) {
      engine::Sprite* item = cook_->getIngredient(kind, static_cast<int>(i));
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->getPosition(), places[i]);
      EXPECT_EQ(item->getTag(), kind);
      EXPECT_EQ(item->getLocalZOrder(), 3);
    }
    EXPECT_EQ(cook_->getIngredient(kind, static_cast<int>(places.size())), nullptr);
  }
  EXPECT_EQ(ingredients, 88);

  for (int c = 1; c <= 3; ++c) {
    SCOPED_TRACE("contestant " + std::to_string(c));
    SkeletonAnimation* front = cook_->getFrontCook(c);
    EXPECT_EQ(front->getPosition(), CookingCompetition::Home(c));
    EXPECT_FLOAT_EQ(front->getScale(), 0.28f);
    EXPECT_EQ(front->getTag(), CookingCompetition::kAtDesk);
    EXPECT_EQ(front->getLocalZOrder(), 1);
    for (const char* slot : {"MR", "food", "oil", "steem_1"}) {
      EXPECT_EQ(SlotAlpha(front, slot), 0.0f) << slot;
    }
    for (int kind = 1; kind <= kCookingKinds; ++kind)
      EXPECT_EQ(SlotAlpha(front, ItemSlot(kind)), 0);
    SkeletonAnimation* back = cook_->getBackCook(c);
    EXPECT_EQ(back->getOpacity(), 0);
    EXPECT_FLOAT_EQ(back->getScale(), 0.38f);
    EXPECT_EQ(back->getPosition(), engine::Vec2(-130, 140));
    EXPECT_EQ(cook_->getPoseSkeleton(c)->getOpacity(), 0);
    EXPECT_EQ(cook_->getIdleList(c),
              (std::vector<std::string>{"Idle", "Idle_EB", "Rendom_1", "Idle"}));
    EXPECT_FALSE(cook_->getBar(c)->isVisible());
    EXPECT_FALSE(cook_->getProgressBack(c)->isVisible());
    EXPECT_EQ(cook_->getBar(c)->getPercentage(), 0);
  }

  // The first bubble grows over the player's head from 1 s on, and the arrow comes 0.3 s later.
  engine::Sprite* bubble = cook_->getBubble();
  EXPECT_EQ(bubble->getPosition(), CookingCompetition::BubblePoint(1));
  EXPECT_EQ(bubble->getScale(), 0);
  runTo(opened_ + 1.35);
  EXPECT_FLOAT_EQ(bubble->getScale(), 1.5f);
  EXPECT_EQ(pictureOf(cook_->getBubbleItem()),
            "Cooking_TableItem" + std::to_string(cook_->getWantedKind()) + ".png");
  EXPECT_EQ(log.count("missing asset"), 0);
}

// For each player's contestant: the computer cooks are the other two in ascending order, and each
// cook fetches his four kinds of the one shuffled order in turn: the first computer cook elements
// 0 to 3, the second 4 to 7, the player 8 to 11, as his bubble and its arrow show them.
class CookingOrderTest : public CookingTest, public ::testing::WithParamInterface<int> {};

TEST_P(CookingOrderTest, EachCookFetchesHisFourKindsOfTheShuffledOrderInTurn) {
  const int player = GetParam();
  openAs(player);
  const std::vector<int>& order = cook_->getKindOrder();
  ASSERT_EQ(order.size(), 17u);
  EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 17u);
  const std::array<int, 2> computers = ComputerCooks(player);
  for (int c : computers) EXPECT_NE(c, player);
  EXPECT_LT(computers[0], computers[1]);
  const std::array<int, 4> first = cook_->getComputerKinds(computers[0]);
  const std::array<int, 4> second = cook_->getComputerKinds(computers[1]);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(first[i], order[i]);
    EXPECT_EQ(second[i], order[i + 4]);
  }
  EXPECT_EQ(cook_->getComputerKinds(player), (std::array<int, 4>{}));

  // The computer cooks, watched all along: instance 0 of each of their kinds jumps in order while
  // he stands at the table; back at his desk the second keeps what he fetched in view, the first
  // does not.
  struct Watch {
    int contestant;
    std::array<int, 4> kinds;
    bool keeps;
    std::vector<double> taken;
    int collected = 0;
  };
  std::vector<Watch> watches = {{computers[0], first, false, {}}, {computers[1], second, true, {}}};
  observe_ = [&] {
    for (Watch& w : watches) {
      SkeletonAnimation* front = cook_->getFrontCook(w.contestant);
      const size_t next = w.taken.size();
      if (next < 4 && cook_->getIngredient(w.kinds[next], 0)->getScale() < 1) {
        w.taken.push_back(h_.time());
        EXPECT_EQ(front->getTag(), CookingCompetition::kAtTable) << w.contestant;
      }
      const int collected = cook_->getCollected(w.contestant);
      if (collected == 2 && w.collected == 1) {
        EXPECT_EQ(SlotAlpha(front, ItemSlot(w.kinds[0])), w.keeps ? 1.0f : 0.0f) << w.contestant;
      }
      w.collected = collected;
    }
  };

  // The player: each bubble asks for the next kind, and its arrow points at that kind's
  // instance 1.
  HintAnimation* hint = cook_->getHint();
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE("bubble " + std::to_string(n));
    ASSERT_TRUE(waitForBubble(n));
    const double back = n == 1 ? opened_ : h_.time();
    const int kind = order[static_cast<size_t>(7 + n)];
    EXPECT_EQ(cook_->getWantedKind(), kind);
    EXPECT_EQ(cook_->getPlayerZone(), KindZone(kind));
    EXPECT_EQ(cook_->getBubble()->getPosition(), CookingCompetition::BubblePoint(player));
    ASSERT_TRUE(runUntil([&] { return hint->getArrow()->getPosition() != kNearParkingPoint; }, 5));
    // The arrow comes 0.3 s after the bubble starts to grow: 1 s after the start for the first,
    // 2 to 4 s after he is back at his desk for the others.
    if (n == 1) {
      EXPECT_NEAR(h_.time() - back, 1.3, 0.05);
    } else {
      EXPECT_GE(h_.time() - back, 2.3 - 0.05);
      EXPECT_LE(h_.time() - back, 4.3 + 0.05);
    }
    EXPECT_FLOAT_EQ(cook_->getBubble()->getScale(), 1.5f);
    const engine::Vec2 pointed =
        cook_->getIngredient(kind, 1)->getPosition() + engine::Vec2(10, -15);
    EXPECT_NEAR(hint->getArrow()->getPosition().x, pointed.x, 1.0f);
    EXPECT_NEAR(hint->getArrow()->getPosition().y, pointed.y, 1.0f);
    EXPECT_FLOAT_EQ(hint->getArrow()->getRotation(), 131);
    engine::Sprite* taken = under(kind, 1).front();
    fetchWanted();
    // The ingredient lands in his hands at the table spot of its zone; he walks back without it.
    const engine::Vec2 spot = CookingCompetition::TableSpot(player, player, KindZone(kind));
    runFor(0.3);
    EXPECT_EQ(playerCook()->getPosition(), spot);
    EXPECT_EQ(playerCook()->getTag(), CookingCompetition::kAtTable);
    runFor(0.75);
    EXPECT_EQ(taken->getScale(), 0);
    EXPECT_EQ(SlotAlpha(playerCook(), ItemSlot(kind)), 1.0f);
    runFor(1.0);
    EXPECT_EQ(SlotAlpha(playerCook(), ItemSlot(kind)), 0.0f);
    EXPECT_EQ(cook_->getBackCook(player)->getOpacity(), 255);
  }
  ASSERT_TRUE(runUntil([&] { return playerCook()->getTag() == CookingCompetition::kCooking; }, 10));
  EXPECT_EQ(cook_->getPan(player)->getScale(), 0);
  EXPECT_TRUE(cook_->getBar(player)->isVisible());
  EXPECT_EQ(cook_->getIdleList(player), std::vector<std::string>{"9_Random_1"});
  for (const char* slot : {"food", "oil", "steem_1"}) EXPECT_EQ(SlotAlpha(playerCook(), slot), 1);

  runUntil(
      [&] {
        return std::all_of(watches.begin(), watches.end(), [&](const Watch& w) {
          return w.taken.size() == 4 &&
                 cook_->getFrontCook(w.contestant)->getTag() == CookingCompetition::kCooking;
        });
      },
      80);
  for (const Watch& w : watches) {
    SCOPED_TRACE("computer cook " + std::to_string(w.contestant));
    ASSERT_EQ(w.taken.size(), 4u);
    EXPECT_TRUE(std::is_sorted(w.taken.begin(), w.taken.end()));
    EXPECT_GE(w.taken.front() - opened_, 5.0);
    EXPECT_EQ(cook_->getIdleList(w.contestant), std::vector<std::string>{"9_Random_1"});
    EXPECT_TRUE(cook_->getBar(w.contestant)->isVisible());
  }
  // Nobody took the kinds nobody needs.
  for (size_t i = 12; i < 17; ++i) {
    EXPECT_EQ(cook_->getIngredient(order[i], 0)->getScale(), 1) << order[i];
  }
}

INSTANTIATE_TEST_SUITE_P(Players, CookingOrderTest, ::testing::Values(1, 2, 3));

TEST_F(CookingTest, OnlyAnIngredientOfTheWantedKindSendsAFreeCook) {
  openAs(2);
  ASSERT_TRUE(waitForBubble(1));
  const int wanted = cook_->getWantedKind();
  const int tapsBefore = plays("common tap.mp3");
  // Another kind, at a point no ingredient of the wanted kind covers; the bare table; a drag.
  engine::Sprite* other = nullptr;
  for (int kind = 1; kind <= kCookingKinds && !other; ++kind) {
    if (kind == wanted) continue;
    engine::Sprite* candidate = cook_->getIngredient(kind, 0);
    bool covered = false;
    for (size_t i = 0; i < IngredientPlaces(wanted).size(); ++i) {
      covered = covered || cook_->getIngredient(wanted, static_cast<int>(i))
                               ->getBoundingBox()
                               .containsPoint(candidate->getPosition());
    }
    if (!covered) other = candidate;
  }
  ASSERT_NE(other, nullptr);
  tapNode(other);
  h_.tap(drawnAt(cook_->getIngredient(wanted, 0)) + engine::Vec2(0, -150));
  h_.touchDown(drawnAt(other));
  h_.step();
  h_.touchMove(drawnAt(other) + engine::Vec2(40, 20));
  h_.step();
  h_.touchUp(drawnAt(other) + engine::Vec2(40, 20));
  runFor(0.5);
  EXPECT_EQ(plays("common tap.mp3"), tapsBefore);
  EXPECT_EQ(playerCook()->getTag(), CookingCompetition::kAtDesk);
  EXPECT_EQ(other->getScale(), 1);

  // Any instance of the wanted kind serves: a tap on the last clicks once for each of the kind
  // under it and sends the cook for the first of them.
  const int last = static_cast<int>(IngredientPlaces(wanted).size()) - 1;
  const std::vector<engine::Sprite*> taken = under(wanted, last);
  ASSERT_FALSE(taken.empty());
  tapNode(cook_->getIngredient(wanted, last));
  EXPECT_EQ(playerCook()->getTag(), CookingCompetition::kWalking);
  const int clicks = static_cast<int>(taken.size());
  EXPECT_EQ(plays("common tap.mp3"), tapsBefore + clicks);
  // A tap on the kind while he walks only clicks and hides the arrow.
  runFor(0.1);
  const std::vector<engine::Sprite*> second = under(wanted, 0);
  tapNode(cook_->getIngredient(wanted, 0));
  EXPECT_EQ(plays("common tap.mp3"), tapsBefore + clicks + static_cast<int>(second.size()));
  EXPECT_EQ(cook_->getHint()->getArrow()->getPosition(), kNearParkingPoint);
  EXPECT_EQ(playerCook()->getTag(), CookingCompetition::kWalking);
  runFor(1.0);
  int gone = 0;
  for (int i = 0; i <= last; ++i) gone += cook_->getIngredient(wanted, i)->getScale() == 0;
  EXPECT_EQ(gone, 1);
  EXPECT_EQ(taken.front()->getScale(), 0);
  EXPECT_EQ(plays("ingredient put in basket.mp3"), 1);
}

// A tap before the bubble has grown sends the cook all the same, and the bubble then stays shut
// instead of growing over his head with a kind he already has.
TEST_F(CookingTest, TheWalkToTheTableWithoutATapTakesNoIngredientAndMakesNoSound) {
  openAs(2);
  ASSERT_TRUE(waitForBubble(1));
  const int zone = cook_->getPlayerZone();
  const int wanted = cook_->getWantedKind();
  const int taps = effectPlays("common tap.mp3");
  cook_->CharacterComeToTabele(2);
  EXPECT_EQ(playerCook()->getTag(), CookingCompetition::kWalking);
  EXPECT_EQ(playerCook()->getLocalZOrder(), 2);
  ASSERT_TRUE(runUntil([&] { return playerCook()->getTag() == CookingCompetition::kAtTable; }, 3));
  EXPECT_EQ(playerCook()->getPosition(), CookingCompetition::TableSpot(2, 2, zone));
  runFor(2.5);
  EXPECT_EQ(effectPlays("common tap.mp3"), taps);
  EXPECT_EQ(effectPlays("ingredient put in basket.mp3"), 0);
  for (int i = 0; engine::Sprite* item = cook_->getIngredient(wanted, i); ++i) {
    EXPECT_EQ(item->getScale(), 1) << i;
  }
  EXPECT_EQ(playerCook()->getTag(), CookingCompetition::kAtTable);
}

TEST_F(CookingTest, TheComputerCooksProgressStepsFillABarByHalvesAndStopAtFull) {
  openAs(1);
  for (int contestant : {2, 3}) {
    engine::ProgressTimer* bar = cook_->getBar(contestant);
    bar->setPercentage(98.5f);
    cook_->Progress_Play1(contestant);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 99) << contestant;
    cook_->Progress_Play2(contestant);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100) << contestant;
  }
}

TEST_F(CookingTest, ABubbleTappedBeforeItGrowsStaysShut) {
  openAs(1);
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE("bubble " + std::to_string(n));
    ASSERT_TRUE(waitForBubble(n));
    ASSERT_EQ(cook_->getBubble()->getScale(), 0);
    fetchWanted();
    runFor(2.0);
    EXPECT_EQ(cook_->getBubble()->getScale(), 0);
  }
  ASSERT_TRUE(runUntil([&] { return playerCook()->getTag() == CookingCompetition::kCooking; }, 10));
  runFor(5);
  EXPECT_EQ(cook_->getBubble()->getScale(), 0);
}

struct Tick {
  int ticks;
  const char* label;
};

TEST(CookingClock, ReadsDownFromThreeFiftyNineToZeroInTwoHundredFortyTicks) {
  EXPECT_EQ(ClockLabel(4, 0), "04:00");
  int minutes = 3, seconds = 60;
  bool timeUp = false;
  std::vector<std::string> labels = {""};
  for (int tick = 1; tick <= 240; ++tick) {
    labels.push_back(TickClock(minutes, seconds, timeUp));
    EXPECT_EQ(timeUp, tick == 240) << tick;
  }
  for (Tick t : {Tick{1, "03:59"}, Tick{50, "03:10"}, Tick{51, "03:09"}, Tick{60, "03:00"},
                 Tick{61, "02:59"}, Tick{180, "01:00"}, Tick{230, "00:10"}, Tick{231, "00:09"},
                 Tick{240, "00:00"}}) {
    EXPECT_EQ(labels[static_cast<size_t>(t.ticks)], t.label) << t.ticks;
  }
}

TEST_F(CookingTest, TimeUpStopsEveryoneAndScoreBoardFourFollowsASecondLater) {
  openAs(3);
  isWin = true;
  for (Tick t : {Tick{1, "03:59"}, Tick{50, "03:10"}, Tick{51, "03:09"}, Tick{60, "03:00"},
                 Tick{61, "02:59"}, Tick{239, "00:01"}}) {
    runTo(opened_ + t.ticks + 0.05);
    EXPECT_EQ(cook_->getClockLabel()->getString(), t.label) << t.ticks;
  }
  EXPECT_FALSE(cook_->hasEnded());
  runTo(opened_ + 240.05);
  EXPECT_EQ(cook_->getClockLabel()->getString(), "00:00");
  EXPECT_TRUE(cook_->hasEnded());
  EXPECT_TRUE(tickStopped());
  EXPECT_FALSE(h_.audio().isPlaying(cook_->getTimerSound()));
  for (int c = 1; c <= 3; ++c) {
    EXPECT_EQ(cook_->getFrontCook(c)->getPosition(), CookingCompetition::Home(c));
    EXPECT_EQ(cook_->getFrontCook(c)->getOpacity(), 255);
    EXPECT_EQ(cook_->getBackCook(c)->getOpacity(), 0);
    EXPECT_EQ(cook_->getBar(c)->getNumberOfRunningActions(), 0u);
  }
  runTo(opened_ + 240.9);
  EXPECT_EQ(boards(), 0);
  runTo(opened_ + 241.1);
  EXPECT_EQ(boards(), 1);
  EXPECT_EQ(WhichScoreBoard, 4);
  EXPECT_TRUE(isWin);
  EXPECT_EQ(plays("PARTICLE.mp3"), 0);
  // The clock stays at zero.
  runFor(2.0);
  EXPECT_EQ(cook_->getClockLabel()->getString(), "00:00");
}

// The end by the player's bar: his 199th step, 39.6 s after he starts cooking, passes 99; he wins
// only when his bar is then above both others.
struct BarEnd {
  int player;
  float others;  // both computer bars, set just before his last step
  float otherSecond;
  bool winBefore;
  bool winAfter;
};

void PrintTo(const BarEnd& c, std::ostream* os) {
  *os << "player " << c.player << ", others " << c.others << " and " << c.otherSecond;
}

class CookingBarEndTest : public CookingTest, public ::testing::WithParamInterface<BarEnd> {};

TEST_P(CookingBarEndTest, TheFullBarEndsTheCompetitionWithStarsAndTheBoardFollows) {
  const BarEnd& c = GetParam();
  openAs(c.player);
  isWin = c.winBefore;
  const double cooking = fetchAll();
  runTo(cooking + 39.4);
  EXPECT_FALSE(cook_->hasEnded());
  const std::array<int, 2> computers = ComputerCooks(c.player);
  cook_->getBar(computers[0])->setPercentage(c.others);
  cook_->getBar(computers[1])->setPercentage(c.otherSecond);
  ASSERT_TRUE(runUntil([&] { return cook_->hasEnded(); }, 1.0));
  EXPECT_NEAR(h_.time() - cooking, 39.6, 0.05);
  EXPECT_EQ(cook_->getBar(c.player)->getPercentage(), 100);
  EXPECT_EQ(isWin, c.winAfter);
  EXPECT_EQ(plays("PARTICLE.mp3"), 1);
  EXPECT_TRUE(tickStopped());
  const double ended = h_.time();
  const std::string clock = cook_->getClockLabel()->getString();
  runTo(ended + 2.45);
  EXPECT_EQ(boards(), 0);
  runTo(ended + 2.55);
  EXPECT_EQ(boards(), 1);
  EXPECT_EQ(WhichScoreBoard, 4);
  runFor(3);
  EXPECT_EQ(cook_->getClockLabel()->getString(), clock);
  EXPECT_EQ(boards(), 1);
}

INSTANTIATE_TEST_SUITE_P(Bars, CookingBarEndTest,
                         ::testing::Values(BarEnd{1, 50, 60, false, true},
                                           BarEnd{2, 100, 10, false, false},
                                           BarEnd{3, 20, 30, false, true},
                                           BarEnd{1, 100, 100, true, true},
                                           BarEnd{3, 30, 100, false, false}));

// The player's last ingredient is still on its way when the time is up: its landing starts no
// cooking, so no second end follows: one board, and the contest totals grow once.
TEST_F(CookingTest, TimeUpWithTheLastIngredientInFlightEndsTheCompetitionOnce) {
  openAs(1);
  for (int n = 1; n <= 3; ++n) {
    ASSERT_TRUE(waitForBubble(n));
    fetchWanted();
  }
  ASSERT_TRUE(waitForBubble(4));
  runTo(opened_ + 239.7);
  fetchWanted();
  runTo(opened_ + 241.1);
  EXPECT_TRUE(cook_->hasEnded());
  EXPECT_EQ(boards(), 1);
  const int before = totalScore();
  // Long after his cooking would have filled his bar and the board would have scored again.
  runTo(opened_ + 310);
  EXPECT_EQ(boards(), 1);
  EXPECT_NE(playerCook()->getTag(), CookingCompetition::kCooking);
  EXPECT_FALSE(cook_->getBar(1)->isVisible());
  EXPECT_EQ(cook_->getBar(1)->getPercentage(), 0);
  EXPECT_EQ(plays("PARTICLE.mp3"), 0);
  const int after = totalScore();
  EXPECT_GE(after - before, 45);  // one board: three totals of 15 to 27
  EXPECT_LE(after - before, 81);
  EXPECT_EQ(plays("Oh..yummy!! All contestants have made mouthwatering dishes.mp3"), 1);
}

TEST_F(CookingTest, TheTickGoesSilentWhenTheScreenIsLeftMidCompetition) {
  openAs(2);
  runFor(5);
  const unsigned tick = cook_->getTimerSound();
  ASSERT_TRUE(h_.audio().isPlaying(tick));
  ReplaceScene(engine::Scene::create());
  h_.stepFrames(2);
  EXPECT_FALSE(h_.audio().isPlaying(tick));
  const auto& events = h_.audio().events();
  EXPECT_TRUE(std::any_of(events.begin(), events.end(),
                          [&](const auto& e) { return e.kind == "stop" && e.id == tick; }));
}

TEST_F(CookingTest, TheMapOpensTheAnchorAndTheAnchorFindsTheCompetition) {
  const LevelEntry* level = FindLevel(4);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->introduction, 9);
  WhichLevel = 4;
  ReplaceScene(MakeLevelScene(4));
  h_.step();
  EXPECT_EQ(showing(), "Sports1Anchor");
  ReplaceScene(MakeScene("CookingCompetition"));
  h_.step();
  EXPECT_NE(screen<CookingCompetition>(), nullptr);
}

}  // namespace
