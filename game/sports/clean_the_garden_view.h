#pragma once
// Garden cleaning, level 4: three contestants walk back and forth across a long garden, pick up a
// garbage bag at the left end and drop it into a dustbin at the right end. The player speeds his
// own contestant up with the run button, the computer paces the other two, a board at the top
// counts each one's bags, and when four bags in all are in the bins the judges' score board for
// garden cleaning takes over. The player wins the event with exactly two of the four bags.

#include <array>

#include "game/foundation/screen_layer.h"
#include "game/shell/introduction_screen.h"
#include "game/sports/race_countdown.h"
#include "game/sports/tap_race_model.h"

namespace engine {
class Label;
class Layer;
class Sprite;
}  // namespace engine
namespace skeleton {
class SkeletonAnimation;
}

class HintAnimation;
class ParticleSetup;
class SettingPanel;

class CleanTheGardenView : public ScreenLayer {
 public:
  static constexpr const char* kTypeName = "CleanTheGardenView";
  const char* typeName() const override { return kTypeName; }
  /// The tag of the introduction card and of the judges' score board over the garden.
  static constexpr int kCardTag = IntroductionScreen::kOverDeepScreen.tag;
  static constexpr int kBoardTag = 2001;
  /// One state for the whole screen: before the race, racing, after any drop, after any pick-up.
  static constexpr int kWaiting = 1;
  static constexpr int kRacing = 2;
  static constexpr int kDropped = 3;
  static constexpr int kPickedUp = 4;
  /// The bags in the bins that end the race.
  static constexpr int kBagsToEnd = 4;
  /// The bags of the player's contestant that win the event.
  static constexpr int kWinningBags = 2;

  static engine::Scene* createScene();
  CleanTheGardenView();
  /// Clears isWin first, then builds the garden, the riders at the bins, the bag board, the
  /// countdown and the hidden run button under introduction card 8.
  bool init() override;

  /// Starts the countdown (show321GO).
  void StartView();
  /// Builds the countdown over the garden (parked until shown).
  void create321GO();
  /// Runs the countdown; at GO the level-exit overlay comes on and the race starts.
  void show321GO();
  void IntroductionClosed(int card) override;
  /// A touch on the run button speeds the player's rider up; every touch is taken.
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

  const TapRaceModel& getModel() const { return model_; }
  /// Every rider back to speed 40 and maximum 80; no flow calls it.
  void setCyclingSpeed() { model_.resetSpeeds(); }
  int getState() const { return state_; }
  int getTick() const { return tick_; }
  bool hasEnded() const { return ended_; }
  skeleton::SkeletonAnimation* getRider(int k) const { return riders_.at(k); }
  bool isGoingLeft(int k) const { return goingLeft_.at(k); }
  /// Whether rider k is picking up or dropping a bag.
  bool isBusy(int k) const;
  int getBagCount(int k) const;
  engine::Label* getCountLabel(int k) const { return counts_.at(k); }
  engine::Vec2 getLeftEnd(int k) const { return leftEnd_.at(k); }
  engine::Vec2 getRightEnd(int k) const { return rightEnd_.at(k); }
  engine::Layer* getScrollLayer() const { return scroll_; }
  engine::Sprite* getRunButton() const { return runButton_; }
  engine::Sprite* getIndicator() const { return indicator_; }
  engine::Sprite* getDimmer() const { return countdown_.dimmer(); }
  SettingPanel* getLevelExit() const { return levelExit_; }

 private:
  std::string tapSoundFile() const override { return kOtherButtonSound; }

  void CreateScoreBord();
  void Create_PlayArea();
  void createCharacters();
  void addCloud(float fromX, float toX, float secondsSpread);
  void createCloud(float dt);
  void StartRace();
  void tapRun();
  void DicSpeed(float dt);
  void CycleMove(float dt);
  /// Rider k reached the bags (pick-up) or the bins (drop): it walks onto its end, is busy, and
  /// the sequence runs on its ground tile.
  void arrive(int k, bool atBags);
  void pickUpSequence(int k);
  void dropSequence(int k);
  void turn(int k, const char* walk, const char* queued);
  /// After a drop: the player's contestant with exactly two bags wins; four bags in all end the
  /// race, once. Nothing changes once the race has ended.
  void ViewComplete();
  void endRace();
  void CycleAnimation(float dt);

  TapRaceModel model_;
  int state_ = kWaiting;
  int tick_ = 0;
  bool ended_ = false;
  std::array<bool, 3> goingLeft_{true, true, true};
  std::array<engine::Vec2, 3> rightEnd_{};
  std::array<engine::Vec2, 3> leftEnd_{};
  std::array<skeleton::SkeletonAnimation*, 3> riders_{};
  std::array<engine::Sprite*, 4> ground_{};
  std::array<engine::Label*, 3> counts_{};
  engine::Layer* scroll_ = nullptr;
  engine::Sprite* indicator_ = nullptr;
  engine::Sprite* runButton_ = nullptr;
  RaceCountdown countdown_;
  ParticleSetup* stars_ = nullptr;
  SettingPanel* levelExit_ = nullptr;
  HintAnimation* hint_ = nullptr;
};
