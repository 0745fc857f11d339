#include "game/sports/football_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(FootballRules, KickSpeedBandsChooseTheDepthBar) {
  struct Case {
    float v;
    int body;
  } cases[] = {
      {200.0f, 0},  {110.01f, 0}, {110.0f, 11}, {103.31f, 11}, {103.3f, 10},
      {96.61f, 10}, {96.6f, 9},   {89.9f, 8},   {83.2f, 7},    {76.5f, 6},
      {69.8f, 5},   {63.1f, 4},   {62.5f, 4},   {56.4f, 3},    {49.71f, 3},
      {49.7f, 0},   {25.0f, 0},   {0.0f, 0},    {-30.0f, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(FootballDepthBody(c.v), c.body) << "v " << c.v;
}

TEST(FootballRules, TheKeeperDivesWhereTheSwipesLineMeetsHisHeight) {
  const engine::Vec2 ball{512, 165};
  struct Case {
    engine::Vec2 end;
    float lastMovedY;
    int target;
  } cases[] = {
      // Straight up: the keeper stays on the ball's line.
      {{512, 565}, 400, 512},
      // V = int(min(400 - 165, 120) * 5 + 367) = 967; 200 / 400 of it to the right.
      {{712, 565}, 400, 512 + 483},
      // A short last move lowers his height: V = (200 - 165) * 5 + 367.
      {{412, 365}, 200, static_cast<int>(512 - 0.5 * (35 * 5 + 367))},
      // No moved point yet (0): V = int(-165 * 5 + 367) = -458, so the line is followed downwards.
      {{612, 265}, 0, 512 - 458},
      // An end level with the ball has no slope: he stays on the ball's x.
      {{900, 165.4f}, 400, 512},
      // Nearly level: the far-off target is clamped before it becomes an integer.
      {{100000, 166}, 400, 1000000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeeperTarget(ball, c.end, c.lastMovedY), c.target)
        << c.end.x << "," << c.end.y << " m " << c.lastMovedY;
  }
}

TEST(FootballRules, TheDiveTableGivesAnimationMirrorAndSounds) {
  using Sounds = std::vector<std::string>;
  struct Case {
    int t;
    float v;
    const char* animation;
    bool mirrored;
    Sounds sounds;
  } cases[] = {
      {-1000000, 60, "Left_Down", false, {"Left_down.mp3"}},
      {-1, 60, "Left_Down", false, {"Left_down.mp3"}},
      {0, 60, "Left", false, {"Left.mp3"}},
      {399, 90, "Left", false, {"Left.mp3"}},
      {400, 80.5f, "Jump", true, {"Jump.mp3", "Center.mp3"}},
      {599, 100, "Jump", true, {"Jump.mp3", "Center.mp3"}},
      {600, 100, "Jump", false, {"Jump.mp3", "Center.mp3"}},
      {800, 81, "Jump", false, {"Jump.mp3", "Center.mp3"}},
      {400, 80, "Center", false, {"Center.mp3"}},
      {800, 40, "Center", false, {"Center.mp3"}},
      {801, 60, "Right", false, {}},
      {1100, 60, "Right", false, {}},
      {1101, 60, "Right_down", false, {"Right_down.mp3"}},
  };
  for (const Case& c : cases) {
    KeeperDive dive = KeeperDiveFor(c.t, c.v);
    EXPECT_EQ(dive.animation, c.animation) << "t " << c.t << " v " << c.v;
    EXPECT_EQ(dive.mirrored, c.mirrored) << "t " << c.t << " v " << c.v;
    EXPECT_EQ(dive.sounds, c.sounds) << "t " << c.t << " v " << c.v;
  }
}

TEST(FootballRules, AKickThatDidNotScoreIsOutSavedOrSilent) {
  struct Case {
    float v;
    float x;
    bool scored;
    KickOutcome outcome;
  } cases[] = {
      {24.9f, 512, false, KickOutcome::kOut},
      {10, 512, false, KickOutcome::kOut},
      {25, 512, false, KickOutcome::kNothing},
      {29.9f, 512, false, KickOutcome::kNothing},
      {30, 512, false, KickOutcome::kSaved},
      {49.9f, 512, false, KickOutcome::kSaved},
      {40, -1, false, KickOutcome::kOut},
      {40, 1025, false, KickOutcome::kOut},
      {40, 1024, false, KickOutcome::kSaved},
      {50, 512, false, KickOutcome::kNothing},
      {120, 2000, false, KickOutcome::kOut},
      // A goal shows its own word and nothing after it, even in the saved band.
      {49.8f, 512, true, KickOutcome::kNothing},
      {20, 512, true, KickOutcome::kNothing},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KickOutcomeFor(c.v, c.x, c.scored), c.outcome)
        << "v " << c.v << " x " << c.x << " scored " << c.scored;
  }
}

TEST(FootballRules, TheBallShrinksWithHeight) {
  struct Case {
    float y;
    float scale;
  } cases[] = {{0, 0.8f},   {165, 0.8f}, {205, 0.8f}, {340, 0.5f},
               {475, 0.2f}, {510, 0.2f}, {900, 0.2f}};
  for (const Case& c : cases) EXPECT_NEAR(BallScaleAt(c.y), c.scale, 1e-5) << "y " << c.y;
}

}  // namespace
