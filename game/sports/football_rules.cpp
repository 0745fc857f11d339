/*
 * Plain functions of a kick's numbers that keep nothing between calls: a table search for the
 * depth bar, a line intersection for the keeper's target, and ordered thresholds for his dive, the
 * outcome and the ball's scale.
 */
#include "game/sports/football_rules.h"

#include <algorithm>
#include <cmath>

namespace {

// Upper bounds (inclusive) of the speed bands, hardest first, with the body each makes live; a
// band's lower bound (exclusive) is the next one's upper bound.
struct Band {
  float upTo;
  int body;
};
constexpr Band kBands[] = {{110.0f, 11}, {103.3f, 10}, {96.6f, 9}, {89.9f, 8}, {83.2f, 7},
                           {76.5f, 6},   {69.8f, 5},   {63.1f, 4}, {56.4f, 3}};
constexpr float kLowestBand = 49.7f;

constexpr double kFarTarget = 1000000.0;

}  // namespace

int FootballDepthBody(float v) {
  int body = 0;
  for (const Band& band : kBands) {
    // There is no early exit: the bounds fall, so the last band that still holds v wins. For v =
    // 85 the bounds 110 down to 89.9 pass and 83.2 fails, which leaves body 8.
    if (v <= band.upTo) body = band.body;
  }
  return v > kLowestBand ? body : 0;
}

int KeeperTarget(engine::Vec2 ball, engine::Vec2 end, float lastMovedY) {
  const int height = static_cast<int>(std::min(lastMovedY - ball.y, 120.0f) * 5 + 367);
  const int run = static_cast<int>(end.x - ball.x);
  const int rise = static_cast<int>(end.y - ball.y);
  // The rise is already cut to whole units, so a swipe ending less than one unit above or below
  // the ball counts as level too, and the division below never has a zero divisor.
  if (rise == 0) return static_cast<int>(ball.x);
  double t = ball.x + (static_cast<double>(run) / rise) * height;
  return static_cast<int>(std::clamp(t, -kFarTarget, kFarTarget));
}

KeeperDive KeeperDiveFor(int t, float v) {
  if (t < 0) return {"Left_Down", false, {"Left_down.mp3"}};
  if (t < 400) return {"Left", false, {"Left.mp3"}};
  if (t <= 800) {
    if (v > 80) return {"Jump", t < 600, {"Jump.mp3", "Center.mp3"}};
    return {"Center", false, {"Center.mp3"}};
  }
  if (t <= 1100) return {"Right", false, {}};
  return {"Right_down", false, {"Right_down.mp3"}};
}

KickOutcome KickOutcomeFor(float v, float ballX, bool scored) {
  if (scored) return KickOutcome::kNothing;
  if (v < 25 || ballX < 0 || ballX > 1024) return KickOutcome::kOut;
  if (v >= 30 && v < 50) return KickOutcome::kSaved;
  return KickOutcome::kNothing;
}

float BallScaleAt(float y) {
  const float clamped = std::clamp(y, 165.0f, 510.0f);
  const float scale = (400 - (clamped - 165)) * 0.8f / 360;
  return std::clamp(scale, 0.2f, 0.8f);
}
