#pragma once
// The cycling race, the last event of the second sports round: three contestants on bicycles along
// the cycling track. It starts by itself a second after it opens; the player wins the event when
// his cyclist is the first past the finish line, and the judges' score board for cycling follows.

#include <array>
#include <string>

#include "game/sports/tap_race.h"

namespace skeleton {
class SkeletonAnimation;
}

class CyclingView : public TapRace {
 public:
  static constexpr const char* kTypeName = "CyclingView";
  const char* typeName() const override { return kTypeName; }
  /// The tag of the judges' score board over the race.
  static constexpr int kBoardTag = 2001;

  static engine::Scene* createScene();
  CyclingView();
  /// Clears isWin before anything else, so that an event left earlier is never scored here.
  bool init() override;

  /// The tag and z-order of the race's own game-over card.
  static constexpr int kGameOverTag = 2373;
  static constexpr int kGameOverZ = 100000;
  /// The race's own game-over card, which the race never opens (the judges' board follows it
  /// instead): the dimmer, the game-over picture, "You Win ...." and the replay, level-map and
  /// next buttons. Opening it again does nothing.
  void GameOverPopup();
  /// While the game-over card is open only its buttons count: replay leads to a new cycling race,
  /// the other two to the level map, each 0.5 s after the tap through a 1.0 s round fade. Else as
  /// every race.
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

  engine::Layer* getGameOverCard() const;
  engine::Sprite* getReplayButton() const { return replay_; }
  engine::Sprite* getLevelMapButton() const { return levelMap_; }
  engine::Sprite* getNextButton() const { return next_; }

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
  /// Input off, and 0.5 s later a 1.0 s round fade to a new cycling race (`replay`) or the map.
  void leaveGameOver(bool replay);

  std::array<skeleton::SkeletonAnimation*, 3> cyclists_{};
  engine::Sprite* replay_ = nullptr;
  engine::Sprite* levelMap_ = nullptr;
  engine::Sprite* next_ = nullptr;
};
