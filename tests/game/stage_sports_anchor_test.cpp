// The sports anchors: level 3's anchor under card 5, leading to the running race; the same class
// on any other level (level 5) under card 9, leading to the cooking competition; the second
// round's anchor under card 10, leading to the horse race. Each speaks, waits 1 s and fades to its
// next scene in 1 s; a skip gets there 0.5 s after the tap.

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "game/foundation/google_analytics.h"
#include "game/foundation/round_fade_transition.h"
#include "game/foundation/scene_registry.h"
#include "game/shell/level_screen.h"
#include "game/stage/sports_anchor.h"
#include "platform/engine/log.h"
#include "platform/skeleton/skeleton_animation.h"
#include "tests/game/stage_fixture.h"

namespace {

// Stand-ins for the scenes the anchors lead to, told apart by their names.
template <const char* Name>
engine::Scene* namedScene() {
  // The name is what the tests read back from the director once a fade has ended, so it has to
  // match the key under which the scene is registered.
  engine::Scene* scene = engine::Scene::create();
  scene->setName(Name);
  return scene;
}
// These names are template arguments of type pointer to char, so they need static storage; a
// string literal could not be used there. Each array yields its own instantiation of namedScene,
// and with it a separate factory function.
constexpr char kRunning[] = "RunningView";
constexpr char kCooking[] = "CookingCompetition";
constexpr char kHorse[] = "HourseRaceView";

// One show, with what it must display and when it must move on. Times are in seconds.
struct AnchorCase {
  const char* what;
  engine::Scene* (*factory)();
  // Counts from zero: the case called Level3 runs with 2.
  int whichLevel;
  int card;
  int cardZ;
  int cardTag;
  const char* className;
  // Each voice file with the seconds until the following line, or until the end of the speech for
  // the last one.
  std::vector<std::pair<std::string, double>> lines;
  // One second of silence plus the lengths of the lines: for Level3, 1 + 5.64 + 7.02 = 13.66.
  double speechEnd;  // T, from the start
  // Loop flag expected on the animation queued behind the talking one.
  bool idleLoops;
  const char* next;
  // Index into WhichSubLevel of the entry that leaving the show must set to 1.
  int subLevel;  // 0: none
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<AnchorCase>& anchorCases() {
  static const std::vector<AnchorCase> cases = {
      {"Level3",
       &Sports1Anchor::createScene,
       2,
       5,
       1000000,
       2000,
       "Sports1Anchor",
       {{"After the wonderful performance in Rampwalk_01.mp3", 5.64},
        {"After the wonderful performance in Rampwalk_02.mp3", 7.02}},
       13.66,
       true,
       kRunning,
       1},
      {"Level5",
       &Sports1Anchor::createScene,
       4,
       9,
       100000,
       555,
       "Sports1Anchor",
       {{"A Mr Zentavo must have some cooking skills.mp3", 7.2}},
       8.2,
       true,
       kCooking,
       0},
      {"Level6",
       &Sports2Anchor::createScene,
       5,
       10,
       1000000,
       2000,
       "Sports2Anchor",
       {{"Round 2 of sports competition is divided into two sports.mp3", 9.27}},
       10.27,
       false,
       kHorse,
       2},
  };
  return cases;
}

class SportsAnchors : public StageTest, public ::testing::WithParamInterface<AnchorCase> {
 protected:
  SportsAnchors() {
    RegisterScene(kRunning, &namedScene<kRunning>);
    RegisterScene(kCooking, &namedScene<kCooking>);
    RegisterScene(kHorse, &namedScene<kHorse>);
  }

  // WhichLevel is set before the scene is built because Sports1Anchor serves two levels and takes
  // its card and speech from it. The hook captures this fixture, so it is removed again as soon as
  // the show is open; screens_ therefore holds just the names reported while opening.
  SportsAnchor* openShow() {
    const AnchorCase& c = GetParam();
    WhichLevel = c.whichLevel;
    GoogleAnalytics::setScreenHook([this](const std::string& name) { screens_.push_back(name); });
    auto* show = open<SportsAnchor>(c.factory, 0);
    GoogleAnalytics::setScreenHook({});
    return show;
  }

  // An idle track gives an empty string, so a comparison fails with a readable message instead of
  // following a null entry.
  std::string track1(SportsAnchor* show) const {
    const skeleton::TrackEntry* entry = show->getAnchor()->getCurrent(1);
    return entry ? entry->name() : "";
  }

  std::vector<std::string> screens_;
};

TEST_P(SportsAnchors, ItsCardStartsTheSpeechAndTheNextSceneFollowsASecondAfterIt) {
  const AnchorCase& c = GetParam();
  SportsAnchor* show = openShow();
  ASSERT_NE(show, nullptr);
  EXPECT_EQ(WhichIntroduction, c.card);
  EXPECT_EQ(show->getIntroduction()->getLocalZOrder(), c.cardZ);
  EXPECT_EQ(show->getIntroduction()->getTag(), c.cardTag);
  EXPECT_NE(std::find(screens_.begin(), screens_.end(),
                      "Mr.Zentavo Competition Mr.Quorvane Contest : IntroductionScreen"),
            screens_.end());
  EXPECT_NE(std::find(screens_.begin(), screens_.end(),
                      std::string("Mr.Zentavo Competition Mr.Quorvane Contest : ") + c.className),
            screens_.end());
  EXPECT_EQ(h_.audio().music(), "5.Sports competition1_music.mp3");
  EXPECT_EQ(show->getSkipButton()->getPosition(), engine::Vec2(1024 - 60 + 127, 768 - 60));
  EXPECT_EQ(show->getAnchor()->getPosition(), engine::Vec2(512, 122));
  EXPECT_EQ(show->getAnchor()->findSlot("MR")->color.a, 0.0f);
  EXPECT_FLOAT_EQ(show->getScaleX(), 0.8f);

  // skipCard returns the moment the card closed, and the times that follow are counted from it.
  double start = skipCard(show->getIntroduction());
  runTo(start + 0.05);
  EXPECT_EQ(track1(show), "Idle_EB");
  runTo(start + c.speechEnd + 0.05);
  // Running sum of the expected line starts: for Level3 the first is due at 1.0 and the second at
  // 1.0 + 5.64 = 6.64 after the card.
  double at = start + 1.0;
  for (const auto& [file, seconds] : c.lines) {
    EXPECT_NEAR(playedAt(file), at, 0.02) << file;
    at += seconds;
  }
  EXPECT_EQ(track1(show), "lipsing_1_Step_3");
  ASSERT_NE(show->getAnchor()->getCurrent(1)->next(), nullptr);
  EXPECT_EQ(show->getAnchor()->getCurrent(1)->next()->loop(), c.idleLoops);
  // The checks at 0.95 and 1.05 s after the speech enclose the one-second wait: no fade may be
  // running at the first, and one must be at the second.
  runTo(start + c.speechEnd + 0.95);
  EXPECT_EQ(dynamic_cast<RoundFadeTransition*>(director().getRunningScene()), nullptr);
  EXPECT_TRUE(show->isTouchEnabled());
  runTo(start + c.speechEnd + 1.05);
  // While a fade lasts, the transition itself is the running scene, so the cast tells whether one
  // is in progress.
  auto* fade = dynamic_cast<RoundFadeTransition*>(director().getRunningScene());
  ASSERT_NE(fade, nullptr);
  EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
  EXPECT_FALSE(show->isTouchEnabled());
  if (c.subLevel) {
    EXPECT_EQ(WhichSubLevel[c.subLevel], 1);
  }
  // Slightly longer than the one-second fade, after which the running scene is the target itself.
  runFor(1.1);
  EXPECT_EQ(director().getRunningScene()->getName(), c.next);
}

TEST_P(SportsAnchors, SkippingStopsTheVoiceAtOnceAndLeadsToTheSameScene) {
  const AnchorCase& c = GetParam();
  SportsAnchor* show = openShow();
  double start = skipCard(show->getIntroduction());
  // Two seconds in, the first line is being spoken: it began at 1 s and the shortest one in the
  // table lasts 5.64 s.
  runTo(start + 2.0);
  ASSERT_GT(playedAt(c.lines[0].first), 0);
  tapNode(show->getSkipButton());
  double tapped = h_.time();
  EXPECT_NEAR(stoppedAllAt(), tapped, 0.001);
  EXPECT_FALSE(show->isTouchEnabled());
  // This goes past the moment when the unskipped show would have left, so a speech step that
  // survived the skip would show up. In Level3 the second line was due at 6.64 s and must not have
  // played.
  runTo(start + c.speechEnd + 2.0);
  if (c.lines.size() > 1) {
    EXPECT_EQ(plays(c.lines[1].first), 0);
  }
  EXPECT_EQ(director().getRunningScene()->getName(), c.next);
  if (c.subLevel) {
    EXPECT_EQ(WhichSubLevel[c.subLevel], 1);
  }
}

// The case's name becomes the test's suffix, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Shows, SportsAnchors, ::testing::ValuesIn(anchorCases()),
                         [](const auto& info) { return std::string(info.param.what); });

using FirstRoundAnchor = StageTest;

// The show is opened for the running race, then the level changes under it. The skip must read
// WhichLevel at the tap and not keep the destination chosen at the start.
TEST_F(FirstRoundAnchor, TheSkipFollowsTheLevelAsItStandsAtTheSkip) {
  RegisterScene(kRunning, &namedScene<kRunning>);
  RegisterScene(kCooking, &namedScene<kCooking>);
  WhichLevel = 2;
  auto* show = open<SportsAnchor>(&Sports1Anchor::createScene, 0);
  double start = skipCard(show->getIntroduction());
  runTo(start + 1.0);
  WhichLevel = 4;
  tapNode(show->getSkipButton());
  // 0.5 s until the fade begins, 1 s of fade and 0.1 s to spare.
  runFor(1.6);
  EXPECT_EQ(director().getRunningScene()->getName(), kCooking);
  // Leaving for the running race would have set this to 1.
  EXPECT_EQ(WhichSubLevel[1], 0);
}

TEST_F(FirstRoundAnchor, ACookingCompetitionNotBuiltYetLeadsBackToTheMap) {
  // The name is known but has no factory, which makes the show fall back to the map and log the
  // reason.
  RegisterScene(kCooking, nullptr);
  WhichLevel = 4;
  auto* show = open<SportsAnchor>(&Sports1Anchor::createScene, 0);
  engine::LogCapture log;
  double start = skipCard(show->getIntroduction());
  // The speech ends at 8.2 s; the wait and the fade add a second each, and 0.2 s is left over.
  runTo(start + 8.2 + 2.2);
  EXPECT_TRUE(log.contains("no scene is registered as CookingCompetition"));
  EXPECT_NE(screen<Level_Screen>(), nullptr);
}

}  // namespace
