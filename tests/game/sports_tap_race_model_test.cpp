/*
 * Checks the arithmetic of the tap races without a scene: speeds, finish, layout and lanes. Random
 * draws come from a script, which makes each result exact and also fixes how many draws a step may
 * take. The speed tables feed one model row by row, so a row depends on those above it; the other
 * tests build models of their own. The same model serves running, swimming, cycling and the
 * garden, and the rules handed to its constructor make the difference.
 */
#include "game/sports/tap_race_model.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Hands out the listed draws in order and counts a draw past the end as a fault.
class ScriptedRandom {
 public:
  explicit ScriptedRandom(std::vector<uint32_t> draws) : draws_(std::move(draws)) {}
  // The returned function refers to this object, which therefore has to outlive it. Sources taken
  // one after another share next_, so a loop that asks for a new source on each tap still walks
  // through a single script.
  RandomSource source() {
    return [this]() -> uint32_t {
      if (next_ >= draws_.size()) {
        ADD_FAILURE() << "a draw more than scripted";
        // The failure is recorded and 0 returned, so that the model can finish its step.
        return 0;
      }
      return draws_[next_++];
    };
  }
  // Catches a step that draws too little, as source() catches one that draws too much; together
  // they fix the exact number of draws.
  bool usedUp() const { return next_ == draws_.size(); }

 private:
  std::vector<uint32_t> draws_;
  size_t next_ = 0;
};

// Tap stands for tap(), Decay for decay() and Pace for paceRivals(), which moves the two racers
// the player does not drive.
enum class Step { Tap, Decay, Pace };

struct SpeedRow {
  const char* what;
  Step step;
  // The exact draws the step must use; an empty list means that it may not draw at all.
  std::vector<uint32_t> draws;
  std::array<float, 3> speeds;  // after the step
  bool decayGoesOn = true;      // for Decay rows
};

struct SpeedTable {
  const char* race;
  // Points at one of the rule constants and owns nothing.
  const TapRaceRules* rules;
  int player;
  std::vector<SpeedRow> rows;
};

// The player starts at the starting speed; each row takes one step from where the last ended.
const std::vector<SpeedTable>& speedTables() {
  // Built on the first call and then shared. A Pace row lists two draws for each rival, in index
  // order. In running's first, racer 0 draws 1 and 20: odd, so 40 + 20 % 21 = 60 and 100 becomes
  // 160. Racer 1 draws 2 and 4: even, and the low three bits of 4 are 100, so it loses 10 and
  // stands at 90. In the garden, 21 % 11 = 10 makes 20 + 10 = 30, and 12 (1100 in binary) also
  // ends in 100, so 40 becomes 30.
  static const std::vector<SpeedTable> tables = {
      {"running",
       &kRunningRules,
       2,
       {
           {"tap 1", Step::Tap, {}, {100, 100, 130}},
           {"tap 2", Step::Tap, {}, {100, 100, 160}},
           {"tap 3", Step::Tap, {}, {100, 100, 190}},
           {"tap 4", Step::Tap, {}, {100, 100, 220}},
           {"tap 5", Step::Tap, {}, {100, 100, 250}},
           {"the sixth tap earns 60 and passes the maximum", Step::Tap, {}, {100, 100, 310}},
           {"at the maximum a draw ending in 100 binary adds 5", Step::Tap, {12}, {100, 100, 315}},
           {"any other draw adds nothing", Step::Tap, {13}, {100, 100, 315}},
           {"an odd draw: 40 + 20; an even one with 4 in its low bits: -10",
            Step::Pace,
            {1, 20, 2, 4},
            {160, 90, 315}},
           {"an odd draw wraps at 21; an even one adds 40",
            Step::Pace,
            {3, 21, 0, 5},
            {200, 130, 315}},
           {"a second without a tap takes 30 off", Step::Decay, {}, {200, 130, 285}},
       }},
      {"swimming",
       &kSwimmingRules,
       0,
       {
           {"tap 1", Step::Tap, {}, {79, 70, 70}},
           {"tap 2", Step::Tap, {}, {88, 70, 70}},
           {"tap 3", Step::Tap, {}, {97, 70, 70}},
           {"tap 4", Step::Tap, {}, {106, 70, 70}},
           {"tap 5", Step::Tap, {}, {115, 70, 70}},
           {"the sixth tap earns 20", Step::Tap, {}, {135, 70, 70}},
           {"the count starts again", Step::Tap, {}, {144, 70, 70}},
           {"the last tap below the maximum", Step::Tap, {}, {153, 70, 70}},
           {"at the maximum the bonus is 2", Step::Tap, {4}, {155, 70, 70}},
           {"an odd draw: 20 + (r mod 11); an even one adds 20",
            Step::Pace,
            {7, 32, 8, 3},
            {155, 100, 90}},
           {"decay", Step::Decay, {}, {155 - 30, 100, 90}},
       }},
      {"cycling",
       &kCyclingRules,
       1,
       {
           {"tap 1 adds 10", Step::Tap, {}, {100, 110, 100}},
           {"an odd draw: 40 + (r mod 21); an even one adds 40",
            Step::Pace,
            {5, 41, 8, 3},
            {160, 110, 140}},
       }},
      {"garden",
       &kGardenRules,
       0,
       {
           {"tap 1 adds 7", Step::Tap, {}, {47, 40, 40}},
           {"tap 2", Step::Tap, {}, {54, 40, 40}},
           {"tap 3", Step::Tap, {}, {61, 40, 40}},
           {"tap 4", Step::Tap, {}, {68, 40, 40}},
           {"tap 5", Step::Tap, {}, {75, 40, 40}},
           {"the sixth tap earns 15 and passes the maximum", Step::Tap, {}, {90, 40, 40}},
           {"at the maximum a lucky draw adds 2", Step::Tap, {4}, {92, 40, 40}},
           {"a rival's odd draw: 20 + (r mod 11); an even one adds 20 or takes 10",
            Step::Pace,
            {1, 21, 0, 12},
            {92, 70, 30}},
           {"a second without a tap takes 15 off", Step::Decay, {}, {77, 70, 30}},
           {"and again while above 50", Step::Decay, {}, {62, 70, 30}},
           {"62 is above 50: to 47", Step::Decay, {}, {47, 70, 30}},
           {"47 is not above 50: the decay stops", Step::Decay, {}, {47, 70, 30}, false},
       }},
  };
  return tables;
}

TEST(TapRaceSpeeds, EachRaceFollowsItsTableWithScriptedDraws) {
  for (const SpeedTable& table : speedTables()) {
    // One model serves the whole table, so inserting or moving a row changes the speeds expected
    // in the rows after it.
    TapRaceModel model(*table.rules, table.player);
    for (const SpeedRow& row : table.rows) {
      SCOPED_TRACE(std::string(table.race) + ": " + row.what);
      ScriptedRandom random(row.draws);
      switch (row.step) {
        case Step::Tap:
          model.tap(random.source());
          break;
        case Step::Decay:
          // The answer says whether the decay timer goes on. The garden's step from 62 to 47 still
          // answers true; the next call, which changes nothing, answers false.
          EXPECT_EQ(model.decay(), row.decayGoesOn);
          break;
        case Step::Pace:
          model.paceRivals(random.source());
          break;
      }
      EXPECT_TRUE(random.usedUp());
      for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(model.speed(k), row.speeds[k]) << "racer " << k;
    }
  }
}

TEST(TapRaceSpeeds, TheGardensLuckyTapNeverTakesTheSpeedTo112) {
  TapRaceModel model(kGardenRules, 0);
  ScriptedRandom taps(std::vector<uint32_t>(40, 4));     // every draw lucky
  // 40 + 5 * 7 + 15 = 90; from there ten lucky taps of 2 reach 110.
  for (int i = 0; i < 6; ++i) model.tap(taps.source());  // 90: the first six need no draw
  while (model.speed(0) < 110) model.tap(taps.source());
  EXPECT_FLOAT_EQ(model.speed(0), 110);
  // Two further taps, each with a lucky draw at hand, would give 112 and 114 without the cap.
  model.tap(taps.source());
  model.tap(taps.source());
  EXPECT_FLOAT_EQ(model.speed(0), 110);
  // The races have no such cap.
  TapRaceModel race(kRunningRules, 0);
  // Eighteen of the 20 draws are needed. Six taps without a draw reach 310, two lucky ones 320,
  // and sixteen more of 5 each reach 400.
  ScriptedRandom lucky(std::vector<uint32_t>(20, 4));
  for (int i = 0; i < 8; ++i) race.tap(lucky.source());
  while (race.speed(0) < 400) race.tap(lucky.source());
  EXPECT_FLOAT_EQ(race.speed(0), 400);
}

TEST(TapRaceSpeeds, ResettingTheSpeedsPutsEveryRacerBackAtTheStartAndKeepsTheTapCount) {
  struct Case {
    const char* race;
    const TapRaceRules* rules;
    float start;
    float maximum;
  };
  const Case cases[] = {
      {"cycling", &kCyclingRules, 100, 300},
      {"garden", &kGardenRules, 40, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.race);
    TapRaceModel model(*c.rules, 0);
    // A draw of 1 is odd, so it raises the rivals: in cycling 100 + 40 + 1 = 141, in the garden 40
    // + 20 + 1 = 61. Every racer has thus left the starting speed before the reset.
    ScriptedRandom draws(std::vector<uint32_t>(20, 1));
    for (int i = 0; i < 3; ++i) model.tap(draws.source());
    model.paceRivals(draws.source());
    // Without a changed speed the checks after the reset would prove nothing.
    ASSERT_NE(model.speed(0), c.start);
    model.resetSpeeds();
    for (int k = 0; k < 3; ++k) {
      EXPECT_FLOAT_EQ(model.speed(k), c.start) << "racer " << k;
      EXPECT_FLOAT_EQ(model.maximum(k), c.maximum) << "racer " << k;
    }
    // The reset leaves a row of taps unbroken; a pause ends it, as the next test shows.
    EXPECT_EQ(model.tapCount(), 3);
  }
}

TEST(TapRaceSpeeds, ThePauseOfASecondStartsTheTapCountAgain) {
  TapRaceModel model(kRunningRules, 0);
  // With an empty script any draw is a failure, which also shows that taps below the maximum draw
  // nothing.
  ScriptedRandom none({});
  for (int i = 0; i < 5; ++i) model.tap(none.source());
  EXPECT_EQ(model.tapCount(), 5);
  EXPECT_TRUE(model.decay());
  EXPECT_EQ(model.tapCount(), 0);
  // Five taps of 30 make 250. Were the count not cleared, the next tap would be the sixth and give
  // 220 + 60 = 280.
  EXPECT_FLOAT_EQ(model.speed(0), 250 - 30);
  model.tap(none.source());  // the first of a new row: 30, not 60
  EXPECT_FLOAT_EQ(model.speed(0), 250);
}

TEST(TapRaceSpeeds, TheDecayNeverTakesASpeedOf80OrLessAnyLower) {
  struct Case {
    const TapRaceRules* rules;
    int taps;
    std::vector<float> afterEachDecay;  // the timer stops after the last one
  };
  // With one tap running goes 130, 100, 70 and stops there. Swimming starts at 70 and stays; two
  // taps make 88, which falls once to 58. These steps of 30 are taken only if more than 50 is
  // left, so 80 is the highest speed that stays as it is.
  const std::vector<Case> cases = {
      {&kRunningRules, 0, {100 - 30}},  // 70: no second step (40 is not above 50)
      {&kRunningRules, 1, {100, 70}},
      {&kSwimmingRules, 0, {}},  // 70 is never reduced
      {&kSwimmingRules, 2, {58}},
  };
  for (const Case& c : cases) {
    TapRaceModel model(*c.rules, 1);
    ScriptedRandom none({});
    for (int i = 0; i < c.taps; ++i) model.tap(none.source());
    for (float expected : c.afterEachDecay) {
      ASSERT_TRUE(model.decay());
      EXPECT_FLOAT_EQ(model.speed(1), expected);
    }
    // The call that answers false must also leave the speed as it was.
    float before = model.speed(1);
    EXPECT_FALSE(model.decay());
    EXPECT_FLOAT_EQ(model.speed(1), before);
  }
}

TEST(TapRaceSpeeds, RivalsAtTheirMaximumDrawNothingAndThePlayerIsNoRival) {
  TapRaceModel model(kRunningRules, 1);
  // Racer 0 gains 60 a tick until it passes 300; racer 2 gains 40 until it reaches it.
  ScriptedRandom random({1, 20, 0, 0, 1, 20, 0, 0, 1, 20, 0, 0, 1, 20, 0, 0, 0, 0});
  // Ticks one to four take four draws each, and racer 0 reaches 340. The fifth takes two, for
  // racer 2 alone, which goes from 260 to 300. The sixth takes none: 18 draws in all.
  for (int tick = 0; tick < 6; ++tick) model.paceRivals(random.source());
  EXPECT_TRUE(random.usedUp());
  EXPECT_FLOAT_EQ(model.speed(0), 340);  // 100 + 4 * 60: overshoots by 40, then stops drawing
  EXPECT_FLOAT_EQ(model.speed(2), 300);  // 100 + 5 * 40: at the maximum it stops drawing
  EXPECT_FLOAT_EQ(model.speed(1), 100);
}

TEST(TapRaceFinish, TheFirstPastTheLineWinsAndATieGoesToTheLowerIndex) {
  struct Case {
    const char* what;
    // Positions of the three racers, one entry for each call of findWinner.
    std::vector<std::array<float, 3>> frames;
    int winner;
    // Index of the frame in which the winner is announced; -1 matches no frame.
    int foundInFrame;
  };
  const std::vector<Case> cases = {
      {"nobody past the line", {{14900, 14000, 0}}, TapRaceModel::kNoWinner, -1},
      {"racer 2 alone", {{14000, 14000, 14900.5f}}, 2, 0},
      {"a tie within one frame", {{0, 15000, 15000}}, 1, 0},
      {"a later, faster racer does not take it", {{0, 0, 14901}, {16000, 0, 14950}}, 2, 0},
      {"found in the second frame", {{14800, 0, 0}, {14905, 0, 0}}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TapRaceModel model(kRunningRules, 0);
    for (size_t frame = 0; frame < c.frames.size(); ++frame) {
      // The winner is answered in the frame that finds him and kNoWinner in later ones, so a
      // caller can react once. winner() keeps the index.
      int found = model.findWinner(c.frames[frame]);
      EXPECT_EQ(found,
                static_cast<int>(frame) == c.foundInFrame ? c.winner : TapRaceModel::kNoWinner);
    }
    EXPECT_EQ(model.winner(), c.winner);
  }
  TapRaceModel swim(kSwimmingRules, 0);
  // A position on the line is not past it: 14800 does not win here, and 14801 does, although racer
  // 0 has the lower index.
  EXPECT_EQ(swim.findWinner({14800, 14801, 0}), 1);
  EXPECT_FALSE(swim.isOut(14800));
  EXPECT_TRUE(swim.isOut(14800.5f));
  EXPECT_FALSE(TapRaceModel(kRunningRules, 0).isOut(16200));
}

TEST(TapRaceLayout, ProgressHeadsCameraAndClamp) {
  struct Case {
    const TapRaceRules* rules;
    float x, percent, headX;
  };
  // The head runs from 324 to 697, a way of 373, so 50 percent puts it at 324 + 186.5 = 510.5.
  // Running is complete at 14584; in swimming 1430 is 10 percent. Positions outside the course are
  // held at 0 or 100 percent.
  const std::vector<Case> progress = {
      {&kRunningRules, 0, 0, 324},
      {&kRunningRules, 7292, 50, 510.5f},
      {&kRunningRules, 14584, 100, 697},
      {&kRunningRules, 16000, 100, 697},  // the head stops while the racer runs on
      {&kRunningRules, -300, 0, 324},
      {&kSwimmingRules, 1430, 10, 361.3f},
      {&kSwimmingRules, 14976, 100, 697},
  };
  for (const Case& c : progress) {
    TapRaceModel model(*c.rules, 0);
    EXPECT_FLOAT_EQ(model.progress(c.x), c.percent) << c.x;
    EXPECT_FLOAT_EQ(TapRaceModel::HeadX(model.progress(c.x)), c.headX) << c.x;
  }

  TapRaceModel running(kRunningRules, 1);
  // The camera stands still while the racer is at 512 or less and moves by a fixed -100 beyond it,
  // however small the excess.
  EXPECT_FLOAT_EQ(running.cameraStep(512), 0);
  EXPECT_FLOAT_EQ(running.cameraStep(512.5f), -100);

  struct Clamp {
    const TapRaceRules* rules;
    float x, clamped;
  };
  // Running is held at its limit: -14990 comes back to -14870. Swimming jumps ahead instead: past
  // its threshold, -14300.5 goes on to -14336, where it then stays.
  const std::vector<Clamp> clamps = {
      {&kRunningRules, -14869, -14869},     {&kRunningRules, -14870, -14870},
      {&kRunningRules, -14990, -14870},     {&kSwimmingRules, -14299, -14299},
      {&kSwimmingRules, -14300.5f, -14336}, {&kSwimmingRules, -14336, -14336},
  };
  for (const Clamp& c : clamps) {
    EXPECT_FLOAT_EQ(TapRaceModel(*c.rules, 0).clampScroll(c.x), c.clamped) << c.x;
  }
}

TEST(TapRacePlayer, TheLaneOfEachContestant) {
  struct Case {
    const TapRaceRules* rules;
    int whichCharacter, player;
  };
  // Running counts the lanes backwards (contestant 1 is racer 2), swimming forwards (contestant 1
  // is racer 0). Values outside 1 to 3 fall back to racer 0, so the result can index the racers.
  const std::vector<Case> cases = {
      {&kRunningRules, 1, 2},  {&kRunningRules, 2, 1},   {&kRunningRules, 3, 0},
      {&kRunningRules, 0, 0},  {&kRunningRules, 4, 0},   {&kSwimmingRules, 1, 0},
      {&kSwimmingRules, 3, 2}, {&kSwimmingRules, -1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TapRaceModel::PlayerIndexFor(*c.rules, c.whichCharacter), c.player)
        << c.whichCharacter;
  }
}

}  // namespace
