#pragma once
// The football round's rules as plain arithmetic: which goal body a kick makes live, where the
// keeper dives, what a kick that did not score shows, and the ball's perspective scale.

#include <string>
#include <vector>

#include "platform/engine/geometry.h"

/// The number n of the goal body "basket (n)" that a kick of vertical speed `v` (metres a second)
/// makes live: 11 for 103.3 < v <= 110, one less for each 6.7 below, down to 3 for
/// 49.7 < v <= 56.4; 0 (none) above 110 and at 49.7 or less.
int FootballDepthBody(float v);

/// The x the keeper dives to: where the line from the ball centre `ball` through the swipe's end
/// `end` meets the height V = int(min(lastMovedY - ball.y, 120) * 5 + 367) above the ball, in
/// whole units. A swipe ending level with the ball (no slope) sends him to the ball's x; far-off
/// targets are clamped to +-1000000 before they become an integer.
int KeeperTarget(engine::Vec2 ball, engine::Vec2 end, float lastMovedY);

/// The keeper's dive: his animation, whether he is mirrored in x, and the sounds it plays.
struct KeeperDive {
  std::string animation;
  bool mirrored = false;
  std::vector<std::string> sounds;
};
/// The dive for target x `t` and kick speed `v`: left low below 0, left below 400, a jump (mirrored
/// left of 600) or a stand in the middle up to 800 for a kick above or up to 80, right up to 1100,
/// right low beyond.
KeeperDive KeeperDiveFor(int t, float v);

/// What a kick shows when the keeper has dived.
enum class KickOutcome { kNothing, kSaved, kOut };
/// A kick that scored shows nothing; else one slower than 25, or whose ball has left the span
/// x 0 to 1024, is out; else one from 30 up to 50 is saved; any other shows nothing.
KickOutcome KickOutcomeFor(float v, float ballX, bool scored);

/// The ball's scale at height `y`: 0.8 up to y 205, falling linearly to 0.2 at y 475, 0.2 above.
float BallScaleAt(float y);
