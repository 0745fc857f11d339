#pragma once
// Level 5, the cooking competition: three cooks behind their desks, a long table of ingredients in
// front and a four-minute clock. Each cook fetches four kinds, one at a time, then cooks until his
// bar is full. The player's cook goes for the kind his thinking bubble shows when an ingredient of
// that kind is tapped; the other two fetch on their own. The competition ends once: when the
// player's bar is full (stars, and a win when he is strictly ahead) or when the time is up; the
// judges' score board 4 follows. It starts by itself when the screen opens.

#include <array>
#include <string>
#include <vector>

#include "game/foundation/screen_layer.h"
#include "game/stage/cooking_table.h"

namespace engine {
class Label;
class ProgressTimer;
class Sprite;
}  // namespace engine
namespace skeleton {
class SkeletonAnimation;
}

class HintAnimation;
class ParticleSetup;
class SettingPanel;

class CookingCompetition : public ScreenLayer {
 public:
  static constexpr const char* kTypeName = "CookingCompetition";
  const char* typeName() const override { return kTypeName; }
  /// The front cook's tag: at his desk and free, at the table, on his way there, cooking.
  static constexpr int kAtDesk = 0;
  static constexpr int kAtTable = 1;
  static constexpr int kWalking = 2;
  static constexpr int kCooking = 20;

  /// A new scene holding a new competition.
  static engine::Scene* createScene();
  bool init() override;
  /// The clock's tick goes silent whichever way the screen ends.
  void onExit() override;

  /// Builds the kitchen, the table, the clock and the cooks, then starts the competition.
  void Create_PlayArea();
  /// Moves the ingredients and the baskets onto the table.
  void SetTabelItem();
  /// The draw, the first bubble 1 s from now, the clock and its tick, the instruction.
  void ViewStart();
  /// Shuffles the kinds and starts both computer cooks.
  void OtherCharacterItemGenerate();
  /// The player's next bubble, shown `delay` seconds from now at the bubble point of
  /// `contestant`; after his fourth kind his cooking starts instead (never after the end).
  void PopupOpen(int contestant, float delay);
  /// Walks the player's cook back from the table to his desk; the next bubble follows.
  void CharacterReturnToDesk(int contestant);
  /// Sends the front cook of `contestant` to the player's table spot of the current zone, as a
  /// tap does but with no sound and no ingredient; nothing calls it.
  void CharacterComeToTabele(int contestant);

  /// The next step of the first or second computer cook `contestant`: his next kind after a wait
  /// of 5 to 10 s, or his cooking once he has all four.
  void ComputerPlay1(int contestant);
  void ComputerPlay2(int contestant);
  void OtherCharacterComeToTablePly1(int contestant);
  void OtherCharacterComeToTablePly2(int contestant);
  void OtherCharacterReturnToDeskPly1(int contestant);
  void OtherCharacterReturnToDeskPly2(int contestant);

  /// The player's bar grows by 0.5; past 99 the competition ends by bar (once).
  void Progress_Charcter(int contestant);
  /// A computer cook's progress step on the bar of `contestant` (the first and the second
  /// computer cook's names for it); the bars themselves run it.
  void Progress_Play1(int contestant) { computerProgress(contestant); }
  void Progress_Play2(int contestant) { computerProgress(contestant); }
  /// The clock's tick; at 00:00 the competition ends by time (once).
  void Timer(float dt);

  /// A tap on an ingredient of the kind the bubble shows sends a free player's cook for it; every
  /// touch is taken.
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

  bool hasEnded() const { return ended_; }
  engine::Label* getClockLabel() const { return clockLabel_; }
  const std::vector<int>& getKindOrder() const { return kindOrder_; }
  /// The kinds a computer cook fetches, in order (zeros for the player).
  std::array<int, kKindsPerCook> getComputerKinds(int contestant) const;
  /// How many kinds `contestant` has been sent for so far.
  int getCollected(int contestant) const;
  /// The kind the bubble shows, or 0 before the first bubble.
  int getWantedKind() const;
  int getPlayerZone() const { return playerZone_; }
  /// The table spot where `contestant` takes an ingredient of `zone` while `player` plays (the
  /// parking point for a zone outside 1 to 3).
  static engine::Vec2 TableSpot(int player, int contestant, int zone);
  /// Where `contestant` stands behind his desk, and where the bubble over his head stands (the
  /// parking point for anyone but 1 to 3).
  static engine::Vec2 Home(int contestant);
  static engine::Vec2 BubblePoint(int contestant);
  engine::Sprite* getIngredient(int kind, int instance) const;
  engine::Sprite* getBubble() const { return bubble_; }
  engine::Sprite* getBubbleItem() const { return bubbleItem_; }
  engine::Sprite* getPan(int contestant) const;
  engine::ProgressTimer* getBar(int contestant) const;
  engine::Sprite* getProgressBack(int contestant) const;
  skeleton::SkeletonAnimation* getFrontCook(int contestant) const;
  skeleton::SkeletonAnimation* getBackCook(int contestant) const;
  skeleton::SkeletonAnimation* getPoseSkeleton(int contestant) const;
  const std::vector<std::string>& getIdleList(int contestant) const;
  HintAnimation* getHint() const { return hint_; }
  SettingPanel* getLevelExit() const { return levelExit_; }
  unsigned getTimerSound() const { return timerSound_; }

 private:
  std::string tapSoundFile() const override { return kOtherButtonSound; }

  using PerCook = std::array<int, kCookingContestants + 1>;

  void buildLights();
  void buildClock();
  void buildKitchen();
  void buildCooks();
  void buildBars();
  void startPlayerCooking();
  void startComputerCooking(int contestant, bool first);
  void computerStep(int contestant, bool first);
  void comeToTable(int contestant, bool first);
  void returnToDesk(int contestant, bool first);
  void computerProgress(int contestant);
  void stopCooks();
  void endWithBoard(float delay);
  void runIdleMoves();
  int firstComputer() const;
  int secondComputer() const;

  unsigned timerSound_ = 0;
  ParticleSetup* particles_ = nullptr;
  SettingPanel* levelExit_ = nullptr;
  HintAnimation* hint_ = nullptr;
  int minutes_ = 4;
  int seconds_ = 0;
  bool ended_ = false;

  std::array<engine::Sprite*, kCookingContestants + 1> progressBacks_{};
  std::array<engine::ProgressTimer*, kCookingContestants + 1> bars_{};
  engine::Label* clockLabel_ = nullptr;
  engine::Sprite* sweepHand_ = nullptr;
  std::array<engine::Sprite*, kCookingContestants + 1> desks_{};
  std::array<engine::Sprite*, kCookingContestants + 1> stoves_{};
  std::array<engine::Sprite*, kCookingContestants + 1> pans_{};
  std::array<engine::Sprite*, kCookingZones + 1> tables_{};
  std::array<std::vector<engine::Sprite*>, kCookingKinds + 1> ingredients_{};
  std::array<engine::Sprite*, 6> basketBacks_{};
  std::array<engine::Sprite*, 6> basketFronts_{};
  engine::Sprite* bubble_ = nullptr;
  engine::Sprite* bubbleItem_ = nullptr;
  int playerZone_ = 0;
  std::vector<int> kindOrder_;
  PerCook cookZones_{};
  PerCook collected_{};
  std::array<std::array<int, kKindsPerCook>, kCookingContestants + 1> computerKinds_{};
  std::array<skeleton::SkeletonAnimation*, kCookingContestants + 1> front_{};
  std::array<skeleton::SkeletonAnimation*, kCookingContestants + 1> pose_{};
  std::array<skeleton::SkeletonAnimation*, kCookingContestants + 1> back_{};
  std::array<std::vector<std::string>, kCookingContestants + 1> idle_{};
  engine::Sprite* background_ = nullptr;
};
