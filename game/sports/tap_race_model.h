#pragma once
// The arithmetic of a tap race, with no screen: the racers' speeds and how taps, the decay, the
// rivals' pace draws and the finish change them, and where the camera and the progress bars stand
// for given positions. The screen owns the nodes and the timers and asks this for every number.

#include <array>
#include <cstdint>
#include <functional>
#include <limits>

/// A 32-bit random draw; the race screens pass the engine's source, tests a scripted one.
using RandomSource = std::function<uint32_t()>;

/// The numbers in which the races differ.
struct TapRaceRules {
  float startSpeed = 0;
  float maximum = 0;
  float tapStep = 0;
  float sixthTapStep = 0;
  float bonusStep = 0;
  /// A bonus is given only while the speed is below this.
  float bonusBelow = std::numeric_limits<float>::infinity();
  /// A rival's odd draw adds rivalBase + (second draw mod rivalSpread).
  float rivalBase = 0;
  uint32_t rivalSpread = 1;
  /// A rival's even draw adds this (or takes 10 off, one time in eight).
  float rivalStep = 0;
  /// A second without a tap takes decayStep off while the speed is above decayAbove.
  float decayStep = 30;
  float decayAbove = 80;
  float finishLine = 0;
  float exitLine = 0;
  /// A scroll x below clampBelow becomes clampTo.
  float clampBelow = 0;
  float clampTo = 0;
  /// The x at which a racer's progress bar is full.
  float progressDivisor = 1;
  /// Racer k shows contestant 3 - k (true) or k + 1 (false).
  bool frontLaneIsFirstContestant = true;
};

/// The running race, the swimming race, the horse race, cycling and the garden race (which has
/// no finish: its lines and progress numbers are unused).
extern const TapRaceRules kRunningRules;
extern const TapRaceRules kSwimmingRules;
extern const TapRaceRules kHorseRules;
extern const TapRaceRules kCyclingRules;
extern const TapRaceRules kGardenRules;

class TapRaceModel {
 public:
  static constexpr int kRacers = 3;
  /// No winner yet.
  static constexpr int kNoWinner = -1;
  /// A tap in a row that earns the sixth-tap step.
  static constexpr int kSixthTap = 6;

  /// Every racer at the starting speed; `player` (0 to 2) is the racer the taps drive.
  TapRaceModel(const TapRaceRules& rules, int player);

  /// Every racer back to the starting speed and maximum; the tap count and winner stay.
  void resetSpeeds();

  /// The racer that contestant `whichCharacter` drives: 3 - it or it - 1 by the lane order; 0 for
  /// a contestant outside 1 to 3.
  static int PlayerIndexFor(const TapRaceRules& rules, int whichCharacter);

  /// A tap on the run button: the count goes up; below the maximum the speed gains the tap step,
  /// or the sixth-tap step on the sixth tap in a row (the count starts again); at or above it a
  /// draw whose low three bits are 4 adds the bonus step while the speed is below the bonus cap.
  void tap(const RandomSource& random);
  /// One second without a tap: the count starts again and, while the speed is above the decay
  /// limit, it loses the decay step. Answers false, leaving the speed, once it is not (the timer
  /// stops).
  bool decay();
  /// Each rival below its maximum draws two numbers: an odd first draw adds the rival base plus
  /// the second draw modulo the spread; an even one adds the rival step, or takes 10 off when the
  /// second draw's low three bits are 4.
  void paceRivals(const RandomSource& random);

  /// Records the first racer past the finish line, the lower index first within one call, and
  /// answers it when this call found it (kNoWinner otherwise, also once a winner is known).
  int findWinner(const std::array<float, kRacers>& xs);
  /// Whether a racer at `x` has left the track.
  bool isOut(float x) const { return x > rules_.exitLine; }

  /// How far the scroll layer moves when the player's racer at `playerX` takes its step: back by
  /// his speed once he is past the middle of the window, else not at all.
  float cameraStep(float playerX) const;
  /// The scroll x after the clamp.
  float clampScroll(float scrollX) const;
  /// A racer's progress at `x`, in percent from 0 to 100.
  float progress(float x) const;
  /// Where a progress head stands for `percent`: from 324 at 0 % to 697 at 100 %.
  static float HeadX(float percent);

  float speed(int racer) const { return speed_.at(racer); }
  float maximum(int racer) const { return maximum_.at(racer); }
  int tapCount() const { return tapCount_; }
  int winner() const { return winner_; }
  int player() const { return player_; }
  const TapRaceRules& rules() const { return rules_; }

 private:
  TapRaceRules rules_;
  int player_;
  std::array<float, kRacers> speed_{};
  std::array<float, kRacers> maximum_{};
  int tapCount_ = 0;
  int winner_ = kNoWinner;
};
