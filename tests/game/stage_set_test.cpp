// The stage set the stage shows share: the repeated shuffle, the random idle moves, the props the
// cast's skeletons hide, the clamped animation waits, the stage lights, and the anchor's speech
// with the skip button that cuts it short.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "game/foundation/design_space.h"
#include "game/stage/anchor_speech.h"
#include "game/stage/light_effect.h"
#include "game/stage/random_animation.h"
#include "game/stage/repeated_shuffle.h"
#include "game/stage/stage_cast.h"
#include "game/stage/stage_screen.h"
#include "platform/engine/layer.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/sprite.h"
#include "platform/skeleton/skeleton_animation.h"
#include "tests/game/stage_fixture.h"

namespace {

using skeleton::SkeletonAnimation;

// ---- Repeated shuffle -------------------------------------------------------------------------

struct Repeats {
  // The top of the range a draw is folded into: draw d gives r = 1 + d % most, so 13 with most 10
  // gives r = 4.
  int most;
  std::vector<uint32_t> draws;  // the 32-bit draws, in order
  int passes;                   // the passes they give; every draw is used
};

void PrintTo(const Repeats& c, std::ostream* os) {
  *os << "most " << c.most << ", " << c.draws.size() << " draws";
}

class ShuffleRepeatsTest : public ::testing::TestWithParam<Repeats> {};

// Pass k runs only if the draw made just before it gives r >= k. As r is at least 1, the first
// pass is certain; as r is at most `most`, pass most + 1 can't happen.
TEST_P(ShuffleRepeatsTest, ADrawBeforeEachPassAndPassesStopAtTheFirstDrawBelowTheCount) {
  const Repeats& c = GetParam();
  size_t used = 0;
  // `at` throws if the function asks for more draws than the case lists, and the check on `used`
  // below fails if it asks for fewer. Together they pin the number of draws, not just the number
  // of passes.
  int passes = ShuffleRepeats(c.most, [&] { return c.draws.at(used++); });
  EXPECT_EQ(passes, c.passes);
  EXPECT_EQ(used, c.draws.size());
}

INSTANTIATE_TEST_SUITE_P(
    Draws, ShuffleRepeatsTest,
    ::testing::Values(
        // r = 1, then r = 1 < 2: one pass.
        Repeats{10, {0, 0}, 1},
        // r = 10 ten times, then 10 < 11: ten passes, the eleventh draw ends them.
        Repeats{10, std::vector<uint32_t>(11, 9), 10},
        // r = 4, 6, then 2 < 3: two passes; large draws wrap.
        Repeats{10, {13, 4000000005u, 1}, 2},
        // r = 20, 20, 20, then 3 < 4.
        Repeats{20, {19, 19, 19, 2}, 3},
        // No range to draw from counts as a range of one: one pass.
        Repeats{0, {7, 7}, 1}));

// Works the result out a second way: the pass count comes from replaying the draws, the order from
// running that many passes on a fresh standard engine.
TEST(RepeatedShuffle, OneToNShuffledOnTheDefaultSeededEngineAsOftenAsTheDrawsSay) {
  engine::Random& random = engine::Random::instance();
  struct Size {
    int n, most;
  };
  for (Size size : {Size{4, 10}, Size{17, 20}, Size{8, 20}}) {
    std::vector<int> sorted(static_cast<size_t>(size.n));
    std::iota(sorted.begin(), sorted.end(), 1);
    // As the process starts: the shuffle engine on the standard default seed.
    random.reset();
    // This uses up the same draws that RepeatedShuffle is about to make, so the generator is put
    // back afterwards; without the second reset the real call would start further along and could
    // make another number of passes.
    int passes = ShuffleRepeats(size.most, [&] { return random.next32(); });
    random.reset();
    std::vector<int> expected = sorted;
    std::mt19937 standard;
    // One engine serves all the passes and carries its state from one to the next; a new engine
    // for each pass would repeat the same swaps and give another order.
    for (int pass = 0; pass < passes; ++pass) ShufflePass(expected, standard);
    EXPECT_EQ(RepeatedShuffle(size.n, size.most), expected) << size.n;

    std::set<int> counts;
    for (unsigned seed = 1; seed <= 200; ++seed) {
      random.seed(seed);
      // Collects the pass count for this seed, then the seed is set again so that the shuffle
      // below starts from the same draws. The set is sorted, so its first and last elements are
      // the smallest and largest counts seen.
      counts.insert(ShuffleRepeats(size.most, [&] { return random.next32(); }));
      random.seed(seed);
      std::vector<int> order = RepeatedShuffle(size.n, size.most);
      // Sorting the result and comparing it with 1..n shows that no number is lost or doubled,
      // whatever the order.
      std::sort(order.begin(), order.end());
      EXPECT_EQ(order, sorted) << "seed " << seed;
    }
    EXPECT_GE(*counts.begin(), 1);
    EXPECT_LE(*counts.rbegin(), size.most);
    EXPECT_GT(counts.size(), 3u) << "the number of passes varies from run to run";
  }
  // A size of zero or less gives an empty list instead of an error, and a single element comes
  // back as it is.
  EXPECT_TRUE(RepeatedShuffle(0, 10).empty());
  EXPECT_TRUE(RepeatedShuffle(-3, 10).empty());
  EXPECT_EQ(RepeatedShuffle(1, 10), std::vector<int>{1});
}

// ---- The cast on a running stage --------------------------------------------------------------

class CastTest : public StageTest {
 protected:
  void SetUp() override {
    engine::Scene* scene = engine::Scene::create();
    layer_ = engine::Layer::create();
    scene->addChild(layer_);
    ReplaceScene(scene);
    h_.step();
  }

  // Follows the links from the entry now playing on track 1 through those queued behind it, so the
  // list shows both in playing order; an idle track gives an empty list.
  static std::vector<std::string> TrackNames(const SkeletonAnimation* node) {
    std::vector<std::string> names;
    for (const skeleton::TrackEntry* entry = node->getCurrent(1); entry; entry = entry->next()) {
      names.push_back(entry->name());
    }
    return names;
  }

  engine::Layer* layer_ = nullptr;
};

const std::vector<std::string> kPoses = {"Rendom_1", "Rendom_2", "Rendom_3", "Rendom_4"};

struct IdleCase {
  const char* what;
  int opacity;
  std::vector<std::string> moves;
  std::vector<std::string> before;  // track 1 before the call: the first set, the others queued
  bool moves_on;                    // a move, "Idle" and "Idle_EB" are queued behind `before`
};

void PrintTo(const IdleCase& c, std::ostream* os) {
  *os << c.what;
}

class RandomIdleMoves : public CastTest, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(RandomIdleMoves, QueueAMoveOnlyForAWaitingSkeletonAtFullOpacityWithMoves) {
  const IdleCase& c = GetParam();
  SkeletonAnimation* boy = createFrontView(layer_, 1, 0.5f, {300, 100}, 1);
  boy->setOpacity(static_cast<uint8_t>(c.opacity));
  // The first animation is set and the rest are queued, so the first is the current entry and any
  // others wait behind it, which is what the gate looks at.
  for (size_t i = 0; i < c.before.size(); ++i) {
    if (i == 0) {
      boy->setAnimation(1, c.before[i], false);
    } else {
      boy->addAnimation(1, c.before[i], false, 0);
    }
  }
  // Reads the first draw of this seed and then rewinds, so the test knows which move will be
  // picked. With four moves a draw of 6 would give index 6 % 4 = 2, "Rendom_3".
  engine::Random::instance().seed(77);
  uint32_t draw = engine::Random::instance().next32();
  engine::Random::instance().seed(77);

  // The entry without a skeleton comes first on purpose: it has to be passed over without using up
  // a draw, since the expected move is taken from the very first one.
  randomAnimation({{nullptr, kPoses}, {boy, c.moves}});

  std::vector<std::string> expected = c.before;
  // When a gate is shut the track must stay exactly as it was before the call, so `expected` is
  // left at the animations set up above.
  if (c.moves_on) {
    expected.push_back(c.moves[draw % c.moves.size()]);
    expected.push_back("Idle");
    expected.push_back("Idle_EB");
  }
  EXPECT_EQ(TrackNames(boy), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Gates, RandomIdleMoves,
    ::testing::Values(IdleCase{"nothing playing", 255, kPoses, {}, true},
                      IdleCase{"its last entry playing", 255, kPoses, {"Idle"}, true},
                      IdleCase{"one move left", 255, {"Rendom_3"}, {}, true},
                      IdleCase{"something queued", 255, kPoses, {"Idle", "Idle_EB"}, false},
                      IdleCase{"busy at opacity 254", 254, kPoses, {}, false},
                      IdleCase{"half transparent", 128, kPoses, {}, false},
                      IdleCase{"no moves", 255, {}, {}, false}));

TEST_F(CastTest, IdleMovesRunEveryFrameKeepTheSkeletonCyclingUntilItIsBusy) {
  SkeletonAnimation* boy = createFrontView(layer_, 2, 0.5f, {300, 100}, 1);
  std::vector<IdleSkeleton> idle{{boy, kPoses}};
  // The callback holds the list by reference, so `idle` has to stay alive for as long as the layer
  // runs it.
  layer_->schedule([&idle](float) { randomAnimation(idle); }, "randomAnimation");
  std::vector<std::string> played;
  // Steps frame by frame and notes a name only when it differs from the one before, so an
  // animation lasting many frames counts once. An empty name stands for a track with nothing on
  // it.
  auto watch = [&](double seconds) {
    double end = h_.time() + seconds;
    while (h_.time() < end) {
      h_.step();
      const skeleton::TrackEntry* current = boy->getCurrent(1);
      std::string name = current ? current->name() : "";
      if (played.empty() || played.back() != name) played.push_back(name);
    }
  };
  watch(30);
  ASSERT_GE(played.size(), 9u);
  for (size_t i = 0; i + 1 < played.size(); ++i) {
    // The names come in threes: places 0, 3, 6 hold one of the poses, 1, 4, 7 "Idle" and 2, 5, 8
    // "Idle_EB". An empty name in between would break the pattern, so this also shows that the
    // track never runs dry. Nine names make three full rounds.
    if (i % 3 == 0) {
      EXPECT_NE(std::find(kPoses.begin(), kPoses.end(), played[i]), kPoses.end()) << i;
    } else {
      EXPECT_EQ(played[i], i % 3 == 1 ? "Idle" : "Idle_EB") << i;
    }
  }

  // Marked busy, it finishes what it has queued and then rests.
  boy->setOpacity(254);
  played.clear();
  watch(12);
  EXPECT_EQ(played.back(), "");
  // Four leaves room for a move, "Idle", "Idle_EB" and the empty name at the end; a skeleton that
  // went on drawing moves would not end on the empty name.
  EXPECT_LE(played.size(), 4u);
}

struct Props {
  const char* what;
  SkeletonAnimation* (*build)(engine::Node* parent);
  std::set<std::string> hidden;
};

void PrintTo(const Props& c, std::ostream* os) {
  *os << c.what;
}

// The front views hold one ingredient slot per cooking kind, "TableItem/Cooking_TableItem%d".
const std::set<std::string> kFrontProps = [] {
  // These five and the 17 numbered slots added below make 22 names, shared by all three front
  // views.
  std::set<std::string> props = {"backet_1", "steem_1", "food", "oil", "MR"};
  for (int kind = 1; kind <= 17; ++kind) {
    props.insert("TableItem/Cooking_TableItem" + std::to_string(kind));
  }
  return props;
}();
const std::set<std::string> kBackProps = {"backet_1", "TableItem_1"};

class CastProps : public CastTest, public ::testing::WithParamInterface<Props> {};

TEST_P(CastProps, EachViewHidesThePropsTheStageDoesNotShowAndNothingElse) {
  const Props& c = GetParam();
  // The capture starts before the view is built, so that a missing asset reported during loading
  // is counted.
  engine::LogCapture log;
  SkeletonAnimation* node = c.build(layer_);
  ASSERT_TRUE(node->hasSkeleton());
  // Checks first that each listed slot exists. The loop after it goes through the skeleton's own
  // slots, so a misspelt name in the list would otherwise never be looked at.
  for (const std::string& name : c.hidden) {
    EXPECT_NE(node->getData()->findSlot(name), nullptr) << name;
  }
  // Goes through every slot, not only the listed ones, so a prop hidden by mistake fails just as
  // one left showing does.
  for (const skeleton::SlotData& slot : node->getData()->slots) {
    float alpha = node->findSlot(slot.name)->color.a;
    EXPECT_EQ(alpha, c.hidden.count(slot.name) ? 0.0f : 1.0f) << slot.name;
  }
  EXPECT_EQ(log.count("missing asset"), 0);
}

INSTANTIATE_TEST_SUITE_P(Views, CastProps,
                         ::testing::Values(Props{"front 1",
                                                 [](engine::Node* p) {
                                                   return createFrontView(p, 1, 0.4f, {0, 0}, 1);
                                                 },
                                                 kFrontProps},
                                           Props{"front 2",
                                                 [](engine::Node* p) {
                                                   return createFrontView(p, 2, 0.4f, {0, 0}, 1);
                                                 },
                                                 kFrontProps},
                                           Props{"front 3",
                                                 [](engine::Node* p) {
                                                   return createFrontView(p, 3, 0.4f, {0, 0}, 1);
                                                 },
                                                 kFrontProps},
                                           Props{"back 1",
                                                 [](engine::Node* p) {
                                                   return createBackView(p, 1, 0.75f, {0, 0}, 1);
                                                 },
                                                 kBackProps},
                                           Props{"back 3",
                                                 [](engine::Node* p) {
                                                   return createBackView(p, 3, 0.75f, {0, 0}, 1);
                                                 },
                                                 kBackProps},
                                           Props{"anchor girl",
                                                 [](engine::Node* p) {
                                                   return createAnchorGirl(p, 0.8f, {0, 0});
                                                 },
                                                 {"MR"}}));

TEST_F(CastTest, AnimationWaitsNeverGoBelowZeroAndAMissingAnimationWaitsNothing) {
  SkeletonAnimation* boy = createFrontView(layer_, 1, 0.4f, {0, 0}, 1);
  float pose = AnimationWait(boy, "Rendom_1");
  // The first row below takes a full second off this pose, so the pose must be longer than that
  // for the row to test a plain subtraction and not the clamp.
  EXPECT_GT(pose, 1.0f);
  struct Wait {
    const char* animation;
    float less;
    float seconds;
  };
  // For a pose of 2 s the first row would expect 2 - 1 = 1 s, while the second takes off 3.5 s and
  // expects 0 in place of -1.5. The unknown name gives 0 with or without something taken off.
  for (Wait w : {Wait{"Rendom_1", 1.0f, pose - 1.0f}, Wait{"Rendom_1", pose + 1.5f, 0.0f},
                 Wait{"No_Such_Move", 0.0f, 0.0f}, Wait{"No_Such_Move", 1.5f, 0.0f}}) {
    EXPECT_FLOAT_EQ(AnimationWait(boy, w.animation, w.less), w.seconds)
        << w.animation << " less " << w.less;
  }
  EXPECT_FLOAT_EQ(AnimationWait(nullptr, "Rendom_1", 1.0f), 0.0f);
}

// ---- Stage lights -----------------------------------------------------------------------------

struct Lamps {
  StageLamps lamps;
  std::array<float, 6> heights;  // the lamps' design heights, in building order
};

void PrintTo(const Lamps& c, std::ostream* os) {
  *os << (c.lamps == StageLamps::Stage ? "stage" : "proposal round");
}

class StageLights : public CastTest, public ::testing::WithParamInterface<Lamps> {};

TEST_P(StageLights, TwelveLightsInOrderTheSpotsFlashingToARhythmDrawnForEachBuild) {
  const Lamps& c = GetParam();
  StageLightSet lights = LightEffect(layer_, c.lamps);
  const auto& children = layer_->getChildren();
  // The checks below find the lights by their place among the children: 0 to 2 are the up-lights,
  // 3 to 5 the flashing spots and 6 to 11 the lamps. The first six share one z-order and the last
  // six a higher one, so drawing order agrees with building order.
  ASSERT_EQ(children.size(), 12u);
  const char* pictures[12] = {
      "CatWalk_UpLight3.png",    "CatWalk_UpLight1.png",    "CatWalk_UpLight2.png",
      "CatWalk_UpLight4.png",    "CatWalk_UpLight4.png",    "CatWalk_UpLight4.png",
      "CatWalk_StageLight1.png", "CatWalk_StageLight1.png", "CatWalk_StageLight2.png",
      "CatWalk_StageLight2.png", "CatWalk_StageLight3.png", "CatWalk_StageLight3.png"};
  for (size_t i = 0; i < 12; ++i) {
    EXPECT_EQ(pictureOf(children[i]), pictures[i]) << i;
    EXPECT_EQ(children[i]->getLocalZOrder(), i < 6 ? 0 : 4) << i;
  }
  EXPECT_EQ(children[0]->getPosition(), engine::Vec2(499, 80));
  EXPECT_EQ(children[1]->getAnchorPoint(), engine::Vec2(0.15f, 0.9f));
  const float spotX[3] = {459, 512, 566};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(lights.spots[i], children[3 + i]);
    EXPECT_EQ(lights.spots[i]->getPosition(), engine::Vec2(spotX[i], 659));
  }
  // The x values alternate between the left and right edges, so lamps with even places stand on
  // the left. The first of a pair is mirrored and the second is not.
  const float lampX[6] = {16, 1009, 19, 1003, 13, 1010};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(lights.lamps[i], children[6 + i]);
    // Only the heights depend on the variant; each lamp's point goes through DesignPoint, while
    // the spots above are compared with plain coordinates.
    EXPECT_EQ(lights.lamps[i]->getPosition(), DesignPoint(lampX[i], c.heights[i])) << i;
  }
  EXPECT_TRUE(lights.lamps[0]->isFlippedX());
  EXPECT_FALSE(lights.lamps[1]->isFlippedX());

  // Each spot lights up for a second at a time, after a dark spell of its own that never changes.
  engine::Sprite* spot = lights.spots[0];
  // Holds the moments at which the spot turns from dark to lit, not every lit frame, so the gap
  // between two neighbours is one whole period.
  std::vector<double> lit;
  bool wasLit = false;
  // Even at the longest period of 4.2 s, two gaps take 8.4 s, which leaves 5.6 s of the 14 for the
  // setup and the first dark spell.
  while (h_.time() < 14) {
    h_.step();
    bool nowLit = pictureOf(spot) == "CatWalk_UpLight4_1.png";
    if (nowLit && !wasLit) lit.push_back(h_.time());
    wasLit = nowLit;
  }
  ASSERT_GE(lit.size(), 3u);
  double period = lit[1] - lit[0];
  // One lit second and a dark spell of 1.2 to 3.2 s give a period of 2.2 to 4.2 s; the 0.05 allows
  // for times being read once per frame.
  EXPECT_GE(period, 2.2 - 0.05);
  EXPECT_LE(period, 4.2 + 0.05);
  EXPECT_NEAR(lit[2] - lit[1], period, 0.05);

  // Another build draws other timings.
  layer_->removeAllChildren();
  StageLightSet again = LightEffect(layer_, c.lamps);
  std::vector<double> litAgain;
  wasLit = false;
  double start = h_.time();
  // Two lightings are enough to give one period, so the loop stops there; the 10 s limit keeps it
  // from running on if the spot never lights.
  while (h_.time() < start + 10 && litAgain.size() < 2) {
    h_.step();
    bool nowLit = pictureOf(again.spots[0]) == "CatWalk_UpLight4_1.png";
    if (nowLit && !wasLit) litAgain.push_back(h_.time());
    wasLit = nowLit;
  }
  ASSERT_EQ(litAgain.size(), 2u);
  // The test does not reseed between the builds, so the second one goes on from later draws.
  // Periods within 0.02 s of each other would count as the same rhythm.
  EXPECT_GT(std::abs((litAgain[1] - litAgain[0]) - period), 0.02);
}

INSTANTIATE_TEST_SUITE_P(Variants, StageLights,
                         ::testing::Values(Lamps{StageLamps::Stage, {205, 200, 224, 220, 203, 202}},
                                           Lamps{StageLamps::Proposal,
                                                 {175, 170, 194, 190, 173, 173}}));

// ---- The anchor's speech and the skip button -------------------------------------------------

constexpr const char* kFirstLine = "Judges from the Los Angeles.mp3";
constexpr const char* kLastLine = "So are you excited to see the contestants_.mp3";

// A stage screen that can be skipped: the skip button in its corner, and a two-line speech.
class SkippableShow : public StageScreen {
 public:
  // If the frame can't be built, init gives up before the button and the anchor are added.
  bool init() override {
    if (!initStageFrame("main screen music.mp3", CardOrder::kAfterParticles)) {
      return false;
    }
    addSkipButton(false);
    addAnchor(0.8f, {512, 122});
    applyNarrowLayout();
    return true;
  }
  // Returns what AnchorSpeech reports as the length of the speech. The step that follows only
  // writes down the time, so a test can tell when it came and whether it came at all.
  float speak() {
    return AnchorSpeech(this, anchor_,
                        {{{kFirstLine, 5.72f}, {kLastLine, 6.58f}},
                         false,
                         1.0f,
                         [this] { nextAt = engine::Director::instance().getTotalTime(); },
                         {}});
  }
  void skipTarget() override { skippedAt = engine::Director::instance().getTotalTime(); }

  // Both times start below zero, which the tests read as "has not happened", since the clock never
  // gives a negative time.
  double nextAt = -1;
  double skippedAt = -1;
};

class AnchorSpeechTest : public StageTest {
 protected:
  void SetUp() override {
    show_ = open<SkippableShow>(&SkippableShow::createSceneWith<SkippableShow>, 0);
    ASSERT_NE(show_, nullptr);
    // The empty card closes by itself after 3 s.
    runFor(3.2);
    ASSERT_EQ(show_->getChildByTag(555), nullptr);
  }

  std::string track1() const {
    const skeleton::TrackEntry* entry = show_->getAnchor()->getCurrent(1);
    return entry ? entry->name() : "";
  }

  SkippableShow* show_ = nullptr;
};

TEST_F(AnchorSpeechTest, LinesFollowOneAnotherWhileTheMouthMovesThenTheEndStepAndTheNextStep) {
  double start = h_.time();
  // The start delay and both lines add up to 1.0 + 5.72 + 6.58 = 13.3 s.
  EXPECT_FLOAT_EQ(show_->speak(), 13.3f);
  EXPECT_EQ(track1(), "Idle_EB");
  // "Idle_EB" (1.5 s), then "lipsing_1_Step_1" (0.5 s), then the mouth moves.
  runTo(start + 1.9);
  EXPECT_EQ(track1(), "lipsing_1_Step_1");
  runTo(start + 2.1);
  EXPECT_EQ(track1(), "lipsing_1_Step_2");
  EXPECT_NEAR(playedAt(kFirstLine) - start, 1.0, 0.02);
  runTo(start + 13.2);
  // The last line follows when the first has had its time: 1.0 + 5.72 = 6.72 s.
  EXPECT_NEAR(playedAt(kLastLine) - start, 6.72, 0.02);
  EXPECT_EQ(track1(), "lipsing_1_Step_2");
  // The speech is over at 13.3 s, so the closing mouth move is already on at 13.35 s while the
  // next step is still to come; that follows at 14.3 s, a second after the speech ends.
  runTo(start + 13.35);
  EXPECT_EQ(track1(), "lipsing_1_Step_3");
  EXPECT_LT(show_->nextAt, 0);
  runTo(start + 15);
  EXPECT_NEAR(show_->nextAt - start, 14.3, 0.02);
  EXPECT_EQ(track1(), "Idle_EB");
  EXPECT_LT(show_->skippedAt, 0);
}

TEST_F(AnchorSpeechTest, SkipDuringTheLastLineStopsItAtOnceAndLeads0_5sLaterWithoutTheEndSteps) {
  double start = h_.time();
  show_->speak();
  // The last line runs from 6.72 to 13.3 s, so 9.0 s falls well inside it.
  runTo(start + 9.0);
  ASSERT_EQ(plays(kLastLine), 1);
  // A touch beside the button does nothing.
  h_.tap({300, 300});
  runFor(0.1);
  // A stop time from before the speech shows that the touch beside the button silenced nothing.
  EXPECT_LT(stoppedAllAt(), start);

  tapNode(show_->getSkipButton());
  double skipped = h_.time();
  EXPECT_NEAR(stoppedAllAt(), skipped, 1e-6);
  EXPECT_EQ(plays("Other button.mp3"), 1);
  // Touch and the back key are both off right after the tap, so the half second before leaving
  // can't be interrupted by a second press.
  EXPECT_FALSE(show_->isTouchEnabled());
  EXPECT_FALSE(show_->isKeyBackEnabled());
  runTo(skipped + 0.45);
  EXPECT_LT(show_->skippedAt, 0);
  runTo(skipped + 0.55);
  EXPECT_NEAR(show_->skippedAt - skipped, 0.5, 0.02);
  // Runs past 13.3 and 14.3 s, when the closing move and the next step would have come, to show
  // that skipping called off both and not merely delayed them.
  runTo(start + 16);
  EXPECT_EQ(track1(), "lipsing_1_Step_2");  // the end step never came
  EXPECT_LT(show_->nextAt, 0);
  EXPECT_EQ(plays("Other button.mp3"), 1);
}

}  // namespace
