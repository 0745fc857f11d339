#pragma once
// The running race, the first event of the first sports round: three runners on a cycling track,
// the player's contestant on the lane his number gives. It opens with its introduction card and
// ends on the card that leads to the swimming race.

#include <array>

#include "game/sports/tap_race.h"

namespace skeleton {
class SkeletonAnimation;
}

class RunningView : public TapRace {
 public:
  static constexpr const char* kTypeName = "RunningView";
  const char* typeName() const override { return kTypeName; }
  static engine::Scene* createScene();
  RunningView();

  skeleton::SkeletonAnimation* getRunner(int k) const { return runners_.at(k); }

 private:
  void createBG() override;
  void createCharacters() override;
  void startRacers() override;
  void ticked(int tick) override;
  void winnerFound(int k) override;
  /// Each runner with nothing queued on track 0 (or nothing playing) gets "Start_Up" before the
  /// start and after the end, "Running" twice while racing.
  void CycleAnimation(float dt) override;
  void setTimeScale(float scale);

  std::array<skeleton::SkeletonAnimation*, 3> runners_{};
};
