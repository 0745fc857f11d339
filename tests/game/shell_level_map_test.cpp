#include "game/shell/level_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "game/foundation/google_analytics.h"
#include "game/foundation/level_registry.h"
#include "game/foundation/round_fade_transition.h"
#include "game/foundation/yes_no_popup.h"
#include "game/shell/character_selection.h"
#include "game/shell/main_screen.h"
#include "platform/engine/label.h"
#include "platform/engine/layer.h"
#include "platform/engine/log.h"
#include "tests/game/screen_fixture.h"

namespace {
using engine::Vec2;

// Part of the message logged when the chosen level has no scene to start; the walk tests use it as
// the sign that the walk is over.
constexpr const char* kNoScene = "has no scene yet";

// A level's first scene while the real ones are not written: a scene with one named layer.
engine::Scene* MakeStandInScene() {
  engine::Scene* scene = engine::Scene::create();
  engine::Layer* layer = engine::Layer::create();
  // The name is how a test recognises this scene once the fade has ended.
  layer->setName("StandIn");
  scene->addChild(layer);
  return scene;
}

// Registers a stand-in first scene for `level`, opening with card `introduction`.
void RegisterStandIn(int level, int introduction = kKeepIntroduction) {
  RegisterLevel(level, introduction, &MakeStandInScene);
}

class LevelMap : public ScreenTest {
 protected:
  // The map by itself: no level has a first scene but the stand-ins a test registers.
  LevelMap() { ResetLevels(); }

  // Opens a new map as the running scene and runs its first frame; the map opened at `opened_`.
  Level_Screen* openMap() {
    // Read before the scene is created, so times given to runTo() include the first frame.
    opened_ = h_.time();
    return open<Level_Screen>(&Level_Screen::createScene);
  }
  void runTo(double sinceOpening) { h_.runUntil(opened_ + sinceOpening); }

  // True only if every button has exactly this opacity. The tests use 255 for buttons that can be
  // tapped and 254 for buttons locked by a choice, a difference too small to see but enough to
  // check.
  static bool allButtons(const Level_Screen* map, int opacity) {
    for (int i = 0; i < Level_Screen::kButtons; ++i) {
      if (map->getLevelButton(i)->getOpacity() != opacity) return false;
    }
    return true;
  }

  template <class T>
  static T* runningTransition() {
    // During a transition the transition itself is the running scene, so the cast finds it; it
    // yields null when an ordinary scene or another kind of transition is running.
    return dynamic_cast<T*>(director().getRunningScene());
  }

  double opened_ = 0;
};

TEST_F(LevelMap, FirstMapHighlightsLevelOneAndTakesTapsOnceThePinHasPoppedUp) {
  std::vector<std::string> screens;
  GoogleAnalytics::setScreenHook([&](const std::string& name) { screens.push_back(name); });
  Level_Screen* map = openMap();
  // The hook refers to the local vector, so it is cleared as soon as the map has reported itself.
  GoogleAnalytics::setScreenHook({});
  ASSERT_NE(map, nullptr);
  EXPECT_NE(std::find(screens.begin(), screens.end(),
                      "Mr.Zentavo Competition Mr.Quorvane Contest : Level_Screen"),
            screens.end());
  EXPECT_EQ(h_.audio().music(), "level  screen music.mp3");
  EXPECT_FLOAT_EQ(map->getScaleX(), 0.8f);

  EXPECT_TRUE(shows(map->getLevelButton(0), "Level_Choise_1.png"));
  for (int i = 1; i < Level_Screen::kButtons; ++i) {
    // Button indexes start at 0 and picture numbers at 1: button 1 shows Level_Choise_Press_2.png.
    // The highlighted button uses the same name without "Press".
    EXPECT_TRUE(
        shows(map->getLevelButton(i), "Level_Choise_Press_" + std::to_string(i + 1) + ".png"))
        << i;
  }
  EXPECT_FALSE(map->isTouchEnabled());
  EXPECT_FLOAT_EQ(map->getPin()->getScale(), 0);

  runTo(2.45);
  EXPECT_FLOAT_EQ(map->getPin()->getScale(), 0);
  EXPECT_EQ(map->getPin()->getPosition(), Level_Screen::SpotPosition(0));
  runTo(2.95);
  // Touch is still off at 2.95 s and on at 3.02 s, which puts the switch at about three seconds,
  // when the pin has grown to full size.
  EXPECT_FALSE(map->isTouchEnabled());
  runTo(3.02);
  EXPECT_TRUE(map->isTouchEnabled());
  EXPECT_FLOAT_EQ(map->getPin()->getScale(), 1);
  EXPECT_EQ(map->getRestingPoint(), Level_Screen::SpotPosition(0));
  // The buttons popped in one by one, each with its short sound.
  EXPECT_EQ(effectPlays("tool entry in panel.mp3"), Level_Screen::kButtons);
  EXPECT_TRUE(allButtons(map, 255));
}

TEST_F(LevelMap, AfterAPrizeThePinPopsUpOnTheLevelPlayedAndWalksOnToTheNext) {
  // With a prize just won, 2 is the next level's index, so the pin appears on spot 1, the level
  // just played, and walks to spot 2.
  is_Level = 2;
  is_Level_got_Price = true;
  Level_Screen* map = openMap();
  ASSERT_NE(map, nullptr);
  // Opening the map consumes the flag, so a map opened later would not repeat the walk.
  EXPECT_FALSE(is_Level_got_Price);
  EXPECT_TRUE(shows(map->getLevelButton(2), "Level_Choise_Press_3.png"));

  runTo(2.5);
  EXPECT_EQ(map->getPin()->getPosition(), Level_Screen::SpotPosition(1));
  bool passedWaypoint = false;
  // The waypoint lies in the middle of the leg, where a single look could miss it, so every frame
  // is checked until shortly before arrival. Within one unit counts as passing.
  while (h_.time() < opened_ + 3.55) {
    h_.step();
    passedWaypoint = passedWaypoint || map->getPin()->getPosition().distance({436, 358}) < 1.0f;
  }
  EXPECT_TRUE(passedWaypoint);
  EXPECT_FALSE(map->isTouchEnabled());
  // The next level is highlighted only when the pin arrives, between 3.55 and 3.62 s, together
  // with touch.
  EXPECT_TRUE(shows(map->getLevelButton(2), "Level_Choise_Press_3.png"));
  runTo(3.62);
  EXPECT_TRUE(map->isTouchEnabled());
  EXPECT_TRUE(shows(map->getLevelButton(2), "Level_Choise_3.png"));
  EXPECT_EQ(map->getRestingPoint(), Level_Screen::SpotPosition(2));
}

TEST_F(LevelMap, WithEveryLevelClosedNothingIsHighlightedAndTouchIsOnAtOnce) {
  // 11 lies past index 10, the last level's button, so there is no level left to highlight or to
  // send the pin to.
  is_Level = 11;
  is_Level_got_Price = true;  // the wheel of the last level with a wheel
  Level_Screen* map = openMap();
  ASSERT_NE(map, nullptr);
  EXPECT_FALSE(is_Level_got_Price);
  EXPECT_TRUE(map->isTouchEnabled());
  for (int i = 0; i < Level_Screen::kButtons; ++i) {
    EXPECT_TRUE(
        shows(map->getLevelButton(i), "Level_Choise_Press_" + std::to_string(i + 1) + ".png"));
  }
  runTo(4);
  // Well past the usual pop-up time the pin is still at scale 0, so it was never shown.
  EXPECT_FLOAT_EQ(map->getPin()->getScale(), 0);
}

TEST_F(LevelMap, OutOfRangeNextLevelsAreReadAsTheNearestLevel) {
  // One value below the range and one above it. With the prize flag set, the map also has to work
  // out the level before the next one, so both lookups meet an out-of-range number.
  for (int level : {-3, 40}) {
    is_Level = level;
    is_Level_got_Price = true;
    Level_Screen* map = openMap();
    ASSERT_NE(map, nullptr) << level;
    runTo(4);
    EXPECT_TRUE(map->isTouchEnabled()) << level;
  }
}

// One case of the walk test. Indexes start at 0 while the table's remarks count levels from 1:
// Walk{3, 0} is level 4 back to level 1.
struct Walk {
  int from;                // the next level when the map opens
  int to;                  // the button tapped
  std::vector<Vec2> path;  // spots and waypoints the pin must pass, in order
};

// GoogleTest finds this overload through the namespace of Walk and uses it to describe the
// parameter, so it has to stay in the same namespace as the type.
void PrintTo(const Walk& walk, std::ostream* os) {
  *os << "from " << walk.from << " to " << walk.to;
}

// LevelMap already brings in the GoogleTest fixture base, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class LevelMapWalk : public LevelMap, public ::testing::WithParamInterface<Walk> {};

TEST_P(LevelMapWalk, LocksEveryButtonWalksLegByLegAndUnlocksWhenTheLevelHasNoScene) {
  const Walk& walk = GetParam();
  // The walk ends on a level without a scene, whichever levels the contest has by now.
  RegisterLevel(walk.to, kKeepIntroduction, nullptr);
  is_Level = walk.from;
  Level_Screen* map = openMap();
  ASSERT_NE(map, nullptr);
  runTo(3.1);
  ASSERT_TRUE(map->isTouchEnabled());

  // Capturing starts after the map has opened, so the count of "Pin at spot" lines below covers
  // this walk alone.
  engine::LogCapture log;
  tapNode(map->getLevelButton(walk.to));
  // is_Level changes at the moment of the tap, before the pin moves.
  EXPECT_EQ(is_Level, walk.to);
  EXPECT_EQ(map->getChosenButton(), walk.to);
  EXPECT_FALSE(map->isTouchEnabled());
  EXPECT_TRUE(allButtons(map, 254));
  EXPECT_EQ(effectPlays("Other button.mp3"), 1);

  // A second tap while the pin walks changes nothing.
  int other = walk.to == 10 ? 9 : 10;
  // The other button is one that the walk does not end on, so an accepted tap would show up as a
  // changed is_Level.
  tapNode(map->getLevelButton(other));
  EXPECT_EQ(is_Level, walk.to);

  std::vector<Vec2> seen;
  double arrived = -1;
  // The walk normally ends with the log message. The limit of 20 s after opening makes a stuck pin
  // fail the assertion below instead of looping forever.
  while (!log.contains(kNoScene) && h_.time() < opened_ + 20) {
    EXPECT_TRUE(allButtons(map, 254));
    EXPECT_FALSE(map->isTouchEnabled());
    h_.step();
    seen.push_back(map->getPin()->getPosition());
    // Keeps the first frame on which the arrival sound has been counted; later frames leave the
    // value alone.
    if (arrived < 0 && effectPlays("ToolApplyParticle.mp3") > 0) arrived = h_.time();
  }
  ASSERT_TRUE(log.contains(kNoScene));
  ASSERT_GT(arrived, 0);
  // The map waits half a second between arrival and the attempt to start the level. The tolerance
  // of 0.02 s allows for the frame step.
  EXPECT_NEAR(h_.time() - arrived, 0.5, 0.02);

  // The index only moves forward, so the points must be passed in the listed order. In Walk{9, 8}
  // the search for (1055, 639) starts at the frame that matched (926, 726), and an earlier pass
  // would not count.
  size_t at = 0;
  for (Vec2 point : walk.path) {
    while (at < seen.size() && seen[at].distance(point) >= 1.0f) ++at;
    EXPECT_LT(at, seen.size()) << "never passed (" << point.x << ", " << point.y << ")";
  }
  EXPECT_EQ(map->getPin()->getPosition(), Level_Screen::SpotPosition(walk.to));
  // One line is logged per leg: 5 for the walk from 0 to 5 and 1 for the walk from 9 to 8. The
  // absolute value covers walks towards lower levels.
  EXPECT_EQ(log.count("Pin at spot"), std::abs(walk.to - walk.from));

  // Nothing started: the map takes taps again, the tapped level highlighted.
  EXPECT_EQ(screen<Level_Screen>(), map);
  // WhichLevel is set although no scene could be started.
  EXPECT_EQ(WhichLevel, walk.to);
  EXPECT_TRUE(map->isTouchEnabled());
  EXPECT_TRUE(allButtons(map, 255));
  EXPECT_TRUE(
      shows(map->getLevelButton(walk.to), "Level_Choise_" + std::to_string(walk.to + 1) + ".png"));
}

// The starting spot is left out of each path. Walks back use the same waypoints in reverse: the
// case from 3 to 0 begins with (522, 318), (436, 358), (382, 345), the first three points of the
// case from 0 to 5 turned round.
INSTANTIATE_TEST_SUITE_P(
    Paths, LevelMapWalk,
    ::testing::Values(
        // Level 1 to level 6: spots 1 to 5 and the waypoints of legs 2, 4 and 5.
        Walk{0,
             5,
             {{382, 345},
              {436, 358},
              {522, 318},
              {664, 231},
              {740, 150},
              {877, 241},
              {976, 149},
              {1083, 246},
              {993, 345}}},
        // Level 4 back to level 1.
        Walk{3, 0, {{522, 318}, {436, 358}, {382, 345}, {199, 247}}},
        // Level 10 back to level 9.
        Walk{9, 8, {{926, 726}, {1055, 639}, {959, 610}}},
        // Level 10 on to level 11.
        Walk{9, 10, {{705, 724}, {637, 713}}}));

TEST_F(LevelMap, TappingThePinsOwnLevelArrivesAtOnceWithoutAWalk) {
  RegisterLevel(2, kKeepIntroduction, nullptr);  // a level with no scene yet
  is_Level = 2;
  Level_Screen* map = openMap();
  runTo(3.1);
  engine::LogCapture log;
  tapNode(map->getLevelButton(2));
  EXPECT_FALSE(map->isTouchEnabled());
  // The arrival sound plays on the tap itself, since the pin already stands on the spot.
  EXPECT_EQ(effectPlays("ToolApplyParticle.mp3"), 1);
  // 0.45 s and then 0.55 s after the tap bracket the same half-second pause that follows a real
  // walk.
  h_.runFor(0.45);
  EXPECT_FALSE(log.contains(kNoScene));
  EXPECT_EQ(map->getPin()->getPosition(), Level_Screen::SpotPosition(2));
  h_.runFor(0.1);
  EXPECT_TRUE(log.contains(kNoScene));
  EXPECT_TRUE(map->isTouchEnabled());
}

struct LevelStart {
  int level;         // the button tapped, the pin standing on its spot
  int introduction;  // WhichIntroduction once the level starts (0: left as it was)
};

void PrintTo(const LevelStart& start, std::ostream* os) {
  *os << "level " << start.level;
}

class LevelMapStart : public LevelMap, public ::testing::WithParamInterface<LevelStart> {};

TEST_P(LevelMapStart, ALevelWithAFirstSceneStartsHalfASecondAfterArrivalThroughTheRoundFade) {
  const LevelStart& start = GetParam();
  // A row with 0 registers the level with kKeepIntroduction, which leaves the card number
  // untouched.
  RegisterStandIn(start.level, start.introduction == 0 ? kKeepIntroduction : start.introduction);
  // Starting from 0 makes "left as it was" checkable: the row for level 11 expects 0 afterwards,
  // while the row for level 4 expects 8.
  WhichIntroduction = 0;
  is_Level = start.level;
  Level_Screen* map = openMap();
  runTo(3.1);
  tapNode(map->getLevelButton(start.level));
  h_.runFor(0.45);
  // Just before the half second the map is still the running scene; 0.1 s later the fade has taken
  // its place.
  EXPECT_EQ(screen<Level_Screen>(), map);
  h_.runFor(0.1);
  auto* fade = runningTransition<RoundFadeTransition>();
  ASSERT_NE(fade, nullptr);
  EXPECT_FLOAT_EQ(fade->getDuration(), 0.5f);
  EXPECT_EQ(WhichLevel, start.level);
  EXPECT_EQ(WhichIntroduction, start.introduction);
  h_.runFor(0.6);
  engine::Scene* scene = director().getRunningScene();
  ASSERT_NE(scene, nullptr);
  EXPECT_NE(scene->getChildByName("StandIn"), nullptr);
}

// Level 4 opens with card 8; level 11, the review page, leaves the card number alone.
INSTANTIATE_TEST_SUITE_P(Levels, LevelMapStart,
                         ::testing::Values(LevelStart{3, 8}, LevelStart{10, 0}));

TEST_F(LevelMap, HomeTurnsTouchOffAndLeavesForTheTitleThroughTheSlowRoundFade) {
  Level_Screen* map = openMap();
  runTo(3.1);
  tapNode(map->getHome());
  EXPECT_FALSE(map->isTouchEnabled());
  EXPECT_EQ(map->getHome()->getOpacity(), 254);
  EXPECT_EQ(effectPlays("common tap.mp3"), 1);
  // A level tap right after Home starts nothing.
  tapNode(map->getLevelButton(4));
  // Home has already turned touch off, so the level tap cannot change the next level.
  EXPECT_EQ(is_Level, 0);
  // Leaving takes a little longer here than a level start: the map is still shown at 0.55 s and
  // the fade runs at 0.65 s.
  h_.runFor(0.55);
  EXPECT_EQ(screen<Level_Screen>(), map);
  h_.runFor(0.1);
  auto* fade = runningTransition<RoundFadeTransition>();
  ASSERT_NE(fade, nullptr);
  EXPECT_FLOAT_EQ(fade->getDuration(), 1.5f);
  // The title is the first child of the incoming scene, so its type can be checked while the fade
  // is still running.
  EXPECT_NE(dynamic_cast<MainScreen*>(fade->getInScene()->getChildren().front()), nullptr);
  bool stoppedAll = false;
  // Any stop-all event since the test began is enough; its position among the other sounds is not
  // checked.
  for (const auto& event : h_.audio().events()) stoppedAll = stoppedAll || event.kind == "stop-all";
  EXPECT_TRUE(stoppedAll);
  h_.runFor(1.6);
  EXPECT_NE(screen<MainScreen>(), nullptr);
}

TEST_F(LevelMap, ResetNoClosesThePopupAndTheMapTakesTapsAgain) {
  Level_Screen* map = openMap();
  runTo(3.1);
  tapNode(map->getReset());
  YesNoPopup* popup = YesNoPopup::of(map);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getQuestion()->getString(),
            "Your data will be lost. Are you sure you want to reset the game?");
  // Below the open popup no level button can be hit.
  tapNode(map->getLevelButton(5));
  // The popup takes the tap, so neither the next level nor the buttons' opacity changes.
  EXPECT_EQ(is_Level, 0);
  EXPECT_TRUE(allButtons(map, 255));

  double tapped = h_.time();
  tapNode(popup->getNo());
  // NO turns touch off until the popup has closed, about half a second after the tap.
  EXPECT_FALSE(map->isTouchEnabled());
  h_.runUntil(tapped + 0.45);
  EXPECT_TRUE(YesNoPopup::isOpen(map));
  h_.runUntil(tapped + 0.55);
  EXPECT_FALSE(YesNoPopup::isOpen(map));
  EXPECT_TRUE(map->isTouchEnabled());
  // The exit sound comes about 1.5 s after NO, a second after the popup has gone and the map is in
  // use again.
  h_.runUntil(tapped + 1.45);
  EXPECT_EQ(effectPlays("panel exit.mp3"), 0);
  h_.runUntil(tapped + 1.55);
  EXPECT_EQ(effectPlays("panel exit.mp3"), 1);
  EXPECT_EQ(screen<Level_Screen>(), map);
}

TEST_F(LevelMap, ResetYesClearsTheContestAndOpensCharacterSelection) {
  // Scores, character and level all start away from their reset values, so each check after YES
  // proves a write.
  FinalTotalScore[1] = FinalTotalScore[2] = FinalTotalScore[3] = 7;
  WhichCharacter = 3;
  is_Level = 4;
  isReset = false;
  Level_Screen* map = openMap();
  runTo(3.1);
  tapNode(map->getReset());
  ASSERT_TRUE(YesNoPopup::isOpen(map));
  tapNode(YesNoPopup::of(map)->getYes());
  // These values are already reset right after the tap, before the fade to character selection
  // starts.
  EXPECT_EQ(FinalTotalScore[1] + FinalTotalScore[2] + FinalTotalScore[3], 0);
  EXPECT_EQ(WhichCharacter, 1);
  EXPECT_EQ(is_Level, 0);
  EXPECT_FALSE(isReset);
  EXPECT_FALSE(map->isTouchEnabled());
  EXPECT_FALSE(map->isKeyBackEnabled());
  // By 0.45 s the change of scene has begun, and the incoming scene can be read from the
  // transition.
  h_.runFor(0.45);
  auto* fade = runningTransition<RoundFadeTransition>();
  ASSERT_NE(fade, nullptr);
  EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
  EXPECT_NE(dynamic_cast<CharacterSelection*>(fade->getInScene()->getChildren().front()), nullptr);
}

TEST_F(LevelMap, BackKeyGoesToTheTitleOnceTheMapIsIdle) {
  Level_Screen* map = openMap();
  // At 0.5 s the back key is not on yet, so the press is dropped. At 1.2 s it works, although the
  // map takes no taps until about three seconds after opening.
  runTo(0.5);
  h_.back();
  h_.step();
  EXPECT_EQ(screen<Level_Screen>(), map);
  runTo(1.2);
  h_.back();
  h_.step();
  auto* fade = runningTransition<RoundFadeTransition>();
  ASSERT_NE(fade, nullptr);
  EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
  EXPECT_NE(dynamic_cast<MainScreen*>(fade->getInScene()->getChildren().front()), nullptr);
}

TEST_F(LevelMap, BackKeyWaitsThreeSecondsAfterResetThenLeavesWithThePopupOpen) {
  Level_Screen* map = openMap();
  runTo(3.1);
  double tapped = h_.time();
  tapNode(map->getReset());
  // Reset holds the back key off for three seconds; the presses at 2.9 and 3.1 s stand on either
  // side of that.
  h_.runUntil(tapped + 2.9);
  h_.back();
  h_.step();
  EXPECT_EQ(screen<Level_Screen>(), map);
  h_.runUntil(tapped + 3.1);
  // The popup is still open here, which shows that an unanswered question does not keep the back
  // key from leaving.
  ASSERT_TRUE(YesNoPopup::isOpen(map));
  h_.back();
  h_.step();
  EXPECT_NE(runningTransition<RoundFadeTransition>(), nullptr);
}

TEST_F(LevelMap, BackKeyIsIgnoredWhileThePinWalks) {
  Level_Screen* map = openMap();
  runTo(3.1);
  // Spot 6 is several legs away from the first spot, so the pin is still on its way one second
  // later.
  tapNode(map->getLevelButton(6));
  h_.runFor(1.0);
  h_.back();
  h_.step();
  EXPECT_EQ(screen<Level_Screen>(), map);
}

TEST_F(LevelMap, TheShareStepsShowAndHideHomeAndThePraiseStopsEverythingTheMapScheduled) {
  Level_Screen* map = openMap();
  ASSERT_NE(map, nullptr);
  engine::Sprite* home = map->getHome();
  map->HideOnShare();
  EXPECT_FALSE(home->isVisible());
  map->ShowOnShare();
  EXPECT_TRUE(home->isVisible());
  map->HideOnShare();
  // Home was hidden again just above, so this shows that ToolTouchEnd() brings it back as
  // ShowOnShare() does.
  map->ToolTouchEnd();
  EXPECT_TRUE(home->isVisible());

  // The praise comes before the back key's switch-on at 1 s: it never comes, and no effect plays.
  size_t before = h_.audio().events().size();
  map->Appreciation();
  // Guards the lookup below, which would read past the end if the call had recorded no event.
  ASSERT_GT(h_.audio().events().size(), before);
  // The first event after the call must be the stop; a sound started before it would be cut off
  // too.
  EXPECT_EQ(h_.audio().events()[before].kind, "stop-all");
  runTo(1.5);
  EXPECT_FALSE(map->isKeyBackEnabled());
  EXPECT_EQ(screen<Level_Screen>(), map);
}

}  // namespace
