#pragma once
// The horse race, the first event of the second sports round: three contestants on horseback along
// a course lined with trees. It opens with its introduction card, the riders wait for their start
// animation before the first step, and its card leads to the cycling race.

#include <array>

#include "game/sports/tap_race.h"

namespace skeleton {
class SkeletonAnimation;
}

class HourseRaceView : public TapRace {
 public:
  static constexpr const char* kTypeName = "HourseRaceView";
  const char* typeName() const override { return kTypeName; }
  static engine::Scene* createScene();
  HourseRaceView();

  skeleton::SkeletonAnimation* getRider(int k) const { return riders_.at(k); }

 private:
  void createBG() override;
  void createCharacters() override;
  void startRacers() override;
  void ticked(int tick) override;
  void winnerFound(int k) override;
  /// The first step waits for the whole "Random_2" start of the middle rider (none without it).
  float firstTickDelay() const override;
  /// Each rider with nothing queued on track 0 gets "Idle_EB" or "Idle" before the start and after
  /// the end, "runnig" then "runnig_EB" while racing.
  void CycleAnimation(float dt) override;
  void setTimeScale(float scale);

  std::array<skeleton::SkeletonAnimation*, 3> riders_{};
};
