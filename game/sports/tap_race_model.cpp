/*
 * Keeps the speeds of three racers and turns track positions into camera, scroll and progress
 * numbers. The rules are copied into the model, so each model keeps its own numbers. tap() and
 * decay() act on the player's racer alone and share the tap count, while paceRivals() moves the
 * other two. A maximum decides whether a racer may still gain; it does not cap the result of a
 * step.
 */
#include "game/sports/tap_race_model.h"

#include <algorithm>

namespace {
constexpr float kRivalSetBack = -10;
constexpr uint32_t kLuckyBits = 4;
constexpr float kCameraFrom = 512;
}  // namespace

const TapRaceRules kRunningRules = {
    .startSpeed = 100,
    .maximum = 300,
    .tapStep = 30,
    .sixthTapStep = 60,
    .bonusStep = 5,
    .rivalBase = 40,
    .rivalSpread = 21,
    .rivalStep = 40,
    .finishLine = 14900,
    .exitLine = 16200,
    .clampBelow = -14870,
    .clampTo = -14870,
    .progressDivisor = 14584,
    .frontLaneIsFirstContestant = true,
};

const TapRaceRules kSwimmingRules = {
    .startSpeed = 70,
    .maximum = 150,
    .tapStep = 9,
    .sixthTapStep = 20,
    .bonusStep = 2,
    .rivalBase = 20,
    .rivalSpread = 11,
    .rivalStep = 20,
    .finishLine = 14800,
    .exitLine = 14800,
    .clampBelow = -14300,
    .clampTo = -14336,
    .progressDivisor = 14300,
    .frontLaneIsFirstContestant = false,
};

const TapRaceRules kHorseRules = kRunningRules;

// Cycling is the running race with smaller steps a tap.
const TapRaceRules kCyclingRules = [] {
  TapRaceRules rules = kRunningRules;
  rules.tapStep = 10;
  rules.sixthTapStep = 20;
  return rules;
}();

const TapRaceRules kGardenRules = {
    .startSpeed = 40,
    .maximum = 80,
    .tapStep = 7,
    .sixthTapStep = 15,
    .bonusStep = 2,
    .bonusBelow = 110,
    .rivalBase = 20,
    .rivalSpread = 11,
    .rivalStep = 20,
    .decayStep = 15,
    .decayAbove = 50,
    .frontLaneIsFirstContestant = false,
};

TapRaceModel::TapRaceModel(const TapRaceRules& rules, int player)
    : rules_(rules), player_(std::clamp(player, 0, kRacers - 1)) {
  resetSpeeds();
}

void TapRaceModel::resetSpeeds() {
  speed_.fill(rules_.startSpeed);
  maximum_.fill(rules_.maximum);
}

int TapRaceModel::PlayerIndexFor(const TapRaceRules& rules, int whichCharacter) {
  if (whichCharacter < 1 || whichCharacter > kRacers) return 0;
  // Contestant 1 gets racer 2 under the running rules (3 - 1) and racer 0 under the swimming rules
  // (1 - 1).
  return rules.frontLaneIsFirstContestant ? kRacers - whichCharacter : whichCharacter - 1;
}

void TapRaceModel::tap(const RandomSource& random) {
  ++tapCount_;
  float& speed = speed_[player_];
  // The test comes before the step, so a tap can overshoot: under the running rules five taps take
  // 100 to 250, and the sixth adds 60 for 310, past the maximum of 300.
  if (speed < maximum_[player_]) {
    if (tapCount_ >= kSixthTap) {
      speed += rules_.sixthTapStep;
      tapCount_ = 0;
    } else {
      speed += rules_.tapStep;
    }
  } else if ((random() & 7u) == kLuckyBits && speed < rules_.bonusBelow) {
    speed += rules_.bonusStep;
  }
}

bool TapRaceModel::decay() {
  tapCount_ = 0;
  float& speed = speed_[player_];
  // Under the running rules a speed of 100 falls to 70 and answers true; the next call finds 70
  // not above 80 and answers false.
  if (speed > rules_.decayAbove) {
    speed -= rules_.decayStep;
    return true;
  }
  return false;
}

void TapRaceModel::paceRivals(const RandomSource& random) {
  for (int k = 0; k < kRacers; ++k) {
    if (k == player_ || speed_[k] >= maximum_[k]) continue;
    // Both numbers are drawn before the branch, so a rival below its maximum uses two draws
    // whichever way it goes, and a scripted source stays in step.
    uint32_t r1 = random();
    uint32_t r2 = random();
    if (r1 % 2 == 1) {
      speed_[k] += rules_.rivalBase + static_cast<float>(r2 % rules_.rivalSpread);
    } else {
      speed_[k] += (r2 & 7u) == kLuckyBits ? kRivalSetBack : rules_.rivalStep;
    }
  }
}

int TapRaceModel::findWinner(const std::array<float, kRacers>& xs) {
  if (winner_ != kNoWinner) return kNoWinner;
  for (int k = 0; k < kRacers; ++k) {
    if (xs[k] > rules_.finishLine) {
      winner_ = k;
      return k;
    }
  }
  return kNoWinner;
}

float TapRaceModel::cameraStep(float playerX) const {
  return playerX > kCameraFrom ? -speed_[player_] : 0.0f;
}

float TapRaceModel::clampScroll(float scrollX) const {
  // Under the swimming rules -14301 becomes -14336, which is itself below the limit and so maps to
  // itself on later calls.
  return scrollX < rules_.clampBelow ? rules_.clampTo : scrollX;
}

float TapRaceModel::progress(float x) const {
  return std::clamp(x * 100.0f / rules_.progressDivisor, 0.0f, 100.0f);
}

float TapRaceModel::HeadX(float percent) {
  return percent * 373.0f / 100.0f + 324.0f;
}
