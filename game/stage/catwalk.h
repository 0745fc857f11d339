#pragma once
// Level 2, the catwalk: after the anchor girl's two lines the three contestants walk the ramp one
// after another. For each, a card slides in with his name, flag and country while a voice
// introduces him; the player's taps on the ramp make him walk forward, strike three poses (the
// crowd cheering at most every 9.92 s) and turn; he then walks away up the ramp. After the third,
// stars burst and the judges' score board scores the ramp walk. Introduction card 4 starts it.

#include <array>
#include <string>
#include <vector>

#include "game/stage/light_effect.h"
#include "game/stage/stage_screen.h"
#include "platform/engine/ref.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class HintAnimation;

class Catwalk : public StageScreen {
 public:
  static constexpr const char* kTypeName = "Catwalk";
  const char* typeName() const override { return kTypeName; }
  static constexpr int kContestants = 3;
  /// Seconds during which no second cheer starts.
  static constexpr float kCheerSeconds = 9.92f;

  /// A new scene holding a new catwalk.
  static engine::Scene* createScene();
  bool init() override;

  /// The lights, the cover, the tap target, the card and its labels, the anchor girl and the
  /// contestants' front and back views.
  void Create_PlayArea();
  /// The anchor's speech, then the first contestant.
  void ViewStart();
  /// Card 4 closing starts the show.
  void IntroductionClosed(int card) override;
  /// Brings the current contestant on behind the cover; his card and his voice lines follow.
  void characterEntry();
  /// The current contestant's two voice lines, one after the other.
  void IntroCharacter();
  /// A pose from a fresh shuffled order, or on the fifth tap the turn and the exit.
  void DoPose();
  /// The contestant turns his back to the audience.
  void CheckPose();
  /// The contestant walks away up the ramp and the card slides out; then the next one, or after
  /// the third the stars and, 3 s later, the score board.
  void characterExit();

  /// A counted tap when it lies on the ramp's tap target while the latch is set; every touch is
  /// claimed.
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

  int getContestant() const { return contestant_; }
  int getTapCount() const { return taps_; }
  bool isLatched() const { return latch_; }
  engine::Sprite* getTapTarget() const { return target_; }
  engine::Sprite* getCover() const { return cover_; }
  engine::Sprite* getCard() const { return card_; }
  engine::Sprite* getFlag() const { return flag_; }
  engine::Label* getNameLabel() const { return name_; }
  engine::Label* getCountryLabel() const { return country_; }
  HintAnimation* getHint() const { return hint_; }
  skeleton::SkeletonAnimation* getFrontView(int contestant) const;
  skeleton::SkeletonAnimation* getBackView(int contestant) const;
  const StageLightSet& getLights() const { return lights_; }

 private:
  void walkForward();
  void cheer();
  void showTapHint(float delay);
  void arrangeTarget(engine::Vec2 scale, engine::Vec2 position);
  void afterExit();
  void finishWalk();

  int contestant_ = 1;
  int taps_ = 0;
  bool latch_ = false;
  std::array<int, 5> poseOrder_{};
  std::array<std::string, kContestants + 1> names_;
  std::array<std::string, kContestants + 1> countries_;
  // The card, its crown, its flag and its line, held for the screen's life.
  std::vector<engine::RefPtr<engine::Sprite>> cardParts_;
  engine::Sprite* card_ = nullptr;
  engine::Sprite* flag_ = nullptr;
  engine::Label* name_ = nullptr;
  engine::Label* country_ = nullptr;
  std::array<skeleton::SkeletonAnimation*, kContestants + 1> front_{};
  std::array<skeleton::SkeletonAnimation*, kContestants + 1> back_{};
  engine::Sprite* cover_ = nullptr;
  engine::Sprite* target_ = nullptr;
  HintAnimation* hint_ = nullptr;
  StageLightSet lights_;
};
