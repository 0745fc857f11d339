#pragma once
// The swimming race, the second event of the first sports round: three contestants dive from the
// bank and swim to the far end of a long pool, each stopping at his own end point. The race ends
// as soon as the player's swimmer arrives, and its card leads to the football round.

#include <array>

#include "game/sports/tap_race.h"

class SwimmingRaceView : public TapRace {
 public:
  static constexpr const char* kTypeName = "SwimmingRaceView";
  const char* typeName() const override { return kTypeName; }
  /// The tag of the indicator on the player's swimmer.
  static constexpr int kIndicatorTag = 1234;

  static engine::Scene* createScene();
  SwimmingRaceView();

  engine::Sprite* getPose(int k) const { return poses_.at(k); }
  engine::Sprite* getSwimmer(int k) const { return swimmers_.at(k); }
  engine::Vec2 getEndPoint(int k) const { return endPoints_.at(k); }

 private:
  void createBG() override;
  void createCharacters() override;
  /// The swim strokes, the dive from the bank, the splash and then the cheer.
  void startRacers() override;
  /// A swimmer within 300 of his end point is pulled onto it.
  void moveRacer(int k) override;
  bool raceOver() const override;
  engine::Node* endMarker() const override;
  void raceEnded() override;

  std::array<engine::Sprite*, 3> poses_{};
  std::array<engine::Sprite*, 3> swimmers_{};
  std::array<engine::Vec2, 3> endPoints_{};
};
