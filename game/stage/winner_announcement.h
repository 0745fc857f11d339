#pragma once
// Level 9, the winner announcement: the contestant with the highest contest total is crowned. The
// three contestants stand on the lit stage while the anchor girl builds up the suspense; she walks
// to the winner and names him, the sash flies onto him while the crowd cheers, she asks for
// applause, the stars fall and the prize wheel closes the level. The winner is chosen when the
// screen is built and kept in Which_Char_Win for the life story. Introduction card 17 starts it;
// the player only watches.

#include <array>
#include <vector>

#include "game/stage/light_effect.h"
#include "game/stage/random_animation.h"
#include "game/stage/stage_screen.h"

namespace engine {
class Sprite;
}

class WinnerAnnouncement : public StageScreen {
 public:
  static constexpr const char* kTypeName = "WinnerAnnouncement";
  const char* typeName() const override { return kTypeName; }
  static constexpr int kContestants = 3;
  /// Seconds from ViewStart to the prize wheel.
  static constexpr float kWheelSeconds = 33.43f;

  /// A new scene holding a new winner announcement.
  static engine::Scene* createScene();
  bool init() override;

  /// The contestant crowned for the totals `a`, `b`, `c` of contestants 1 to 3: the player's
  /// contestant `player` when all three are 0; else 3 when c is at least a and b, else 2 when b is
  /// at least a, else 1 (ties go to the higher number).
  static int WinnerOf(int a, int b, int c, int player);

  /// The lights, the winner, the anchor girl, the three contestants with their idle moves, the
  /// cover and the sash.
  void Create_PlayArea();
  /// The anchor's three lines, the naming, the sash, the applause, the stars and the wheel.
  void ViewStart();
  /// Card 17 closing starts the show.
  void IntroductionClosed(int card) override;

  skeleton::SkeletonAnimation* getContestant(int contestant) const;
  engine::Sprite* getSash() const { return sash_; }
  engine::Sprite* getCover() const { return cover_; }
  const StageLightSet& getLights() const { return lights_; }

 private:
  void name(int winner);
  void crown(int winner);
  void applause();
  void stars();

  int winner_ = 1;
  std::array<skeleton::SkeletonAnimation*, kContestants + 1> boys_{};
  std::vector<IdleSkeleton> idle_;
  engine::Sprite* sash_ = nullptr;
  engine::Sprite* cover_ = nullptr;
  StageLightSet lights_;
};
