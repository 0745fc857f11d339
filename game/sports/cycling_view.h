#pragma once
// The cycling race, the last event of the second sports round: three contestants on bicycles along
// the cycling track. It starts by itself a second after it opens; the player wins the event when
// his cyclist is the first past the finish line, and the judges' score board for cycling follows.

#include <array>

#include "game/sports/tap_race.h"

namespace skeleton {
class SkeletonAnimation;
}

class CyclingView : public TapRace {
 public:
  /// The tag of the judges' score board over the race.
  static constexpr int kBoardTag = 2001;

  static engine::Scene* createScene();
  CyclingView();
  /// Clears isWin before anything else, so that an event left earlier is never scored here.
  bool init() override;

  skeleton::SkeletonAnimation* getCyclist(int k) const { return cyclists_.at(k); }

 private:
  void createBG() override;
  void createCharacters() override;
  void startRacers() override;
  void ticked(int tick) override;
  /// The winner celebrates; the player's cyclist first past the line wins the event.
  void winnerFound(int k) override;
  /// Every effect stops (the cheer ends) and 2.7 s later the round is over and the board comes.
  void afterEndStep() override;
  /// Each cyclist with nothing queued on track 0 gets "Idle" or "Idle_EB" before the start and
  /// after the end, "Cycling" twice while racing.
  void CycleAnimation(float dt) override;
  void showBoard(float dt);
  void setTimeScale(float scale);

  std::array<skeleton::SkeletonAnimation*, 3> cyclists_{};
};
