#pragma once
// The tap race, the screen every race of the sports rounds is built on: three racers run along a
// long track that scrolls under them; the player speeds his racer up by tapping the run button,
// the two rivals by random draws, and everything moves in steps of half a second. A 3-2-1-GO
// countdown starts the race, progress bars show how far each racer has come, and when the race is
// over a card's Start button opens the round's next event (a race that ends its round replaces the
// card with what follows it). Each race gives its numbers in a TapRaceSetup and builds its own
// track and racers.

#include <array>
#include <string>

#include "game/foundation/screen_layer.h"
#include "game/shell/introduction_screen.h"
#include "game/sports/race_countdown.h"
#include "game/sports/tap_race_model.h"

namespace engine {
class Label;
class Layer;
class ProgressTimer;
class Sprite;
}  // namespace engine

class HintAnimation;
class SettingPanelSports;

/// What a race sets apart from the others.
struct TapRaceSetup {
  const TapRaceRules* rules;
  /// The round's position global and this race's value of it.
  int* roundPosition;
  int position;
  /// The introduction card the race opens with; 0 for none (the countdown then starts 1 s in).
  int introduction;
  const char* music;
  SettingPanelSports* (*makeLevelExit)();
  /// Seconds from GO to the start, from the start to the run button and indicator, and to the
  /// arrow hint; from the start to the first movement tick.
  float startDelay;
  float buttonDelay;
  float hintDelay;
  float firstTick;
  /// Played on every movement tick; null for none.
  const char* tickSound;
  /// Added to the design heights of the progress frame and bars.
  float barsOffsetY;
  /// Head k: its picture, at design height headY plus headOffsetY + k * headStepY, at z
  /// 12 + k * headStepZ.
  std::array<const char*, 3> heads;
  float headY;
  float headOffsetY;
  float headStepY;
  int headStepZ;
  /// Clouds drift at heights cloudBase + cloudSpread * r.
  float cloudBase;
  float cloudSpread;
  float starDelay;
  /// The card after the race: its text, its voice (null for none), when its Start button starts
  /// to pulse, and the round's next event.
  const char* cardText;
  const char* cardVoice;
  float startPulseDelay;
  const char* nextEvent;
};

class TapRace : public ScreenLayer {
 public:
  /// The tag of the introduction card and of the end card.
  static constexpr int kCardTag = IntroductionScreen::kOverDeepScreen.tag;
  /// 1 before the start and after the end, 2 while racing.
  static constexpr int kWaiting = 1;
  static constexpr int kRacing = 2;

  bool init() override;

  /// Starts the countdown (show321GO).
  void StartView();
  /// Builds the countdown over the race (parked until shown).
  void create321GO();
  /// Runs the countdown; at GO the level-exit overlay comes on and the race starts after its
  /// start delay.
  void show321GO();
  /// Every racer back to the race's starting speed and maximum; no flow calls it.
  void setCyclingSpeed() { model_.resetSpeeds(); }
  /// The race's own introduction card starts the countdown.
  void IntroductionClosed(int card) override;

  /// While the dimmer shows nothing counts; while a card shows only its Start button; else the
  /// run button. Answers true unless the dimmer or a card took the touch.
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  /// The clamp, the finish, racers leaving the track, the end of the race and the progress bars.
  void update(float dt) override;

  const TapRaceModel& getModel() const { return model_; }
  int getState() const { return state_; }
  int getTick() const { return tick_; }
  bool isFinished() const { return finished_; }
  engine::Layer* getScrollLayer() const { return scroll_; }
  engine::Node* getRacer(int k) const { return racers_.at(k); }
  engine::Sprite* getIndicator() const { return indicator_; }
  engine::Sprite* getRunButton() const { return runButton_; }
  engine::Sprite* getDimmer() const { return countdown_.dimmer(); }
  engine::Layer* getCountdown() const { return countdown_.layer(); }
  engine::Sprite* getCountPicture(int k) const { return countdown_.picture(k); }
  engine::ProgressTimer* getProgressBar(int k) const { return bars_.at(k); }
  engine::Sprite* getProgressHead(int k) const { return heads_.at(k); }
  SettingPanelSports* getLevelExit() const { return levelExit_; }
  HintAnimation* getHint() const { return hint_; }
  engine::Layer* getEndCard() const { return card_; }
  engine::Sprite* getStartButton() const { return startButton_; }
  engine::Label* getCardText() const { return cardText_; }

 protected:
  std::string tapSoundFile() const override { return kSpacedOtherButtonSound; }

  explicit TapRace(const TapRaceSetup& setup);

  /// The track on the scroll layer.
  virtual void createBG() = 0;
  /// The racers (racers_, lane 0 at the back) and the indicator on the player's racer.
  virtual void createCharacters() = 0;
  /// What the race does at its start besides the run button and the ticks: the racers' start
  /// animations and the cheer.
  virtual void startRacers() = 0;
  /// Racer k's movement for one tick; by its speed here.
  virtual void moveRacer(int k);
  /// After tick `tick` has moved everybody; nothing here.
  virtual void ticked(int tick);
  /// The first racer past the finish line; nothing here.
  virtual void winnerFound(int k);
  /// Whether the race is over; here when all three racers have left the track.
  virtual bool raceOver() const;
  /// The racer marked once the race is over, so that its end runs once.
  virtual engine::Node* endMarker() const;
  /// What the race adds as it ends; nothing here.
  virtual void raceEnded();
  /// Seconds from the start to the first movement tick; the race's fixed delay here.
  virtual float firstTickDelay() const;
  /// What follows the end step, before its stars are fired: here the end card, 2.2 s later.
  virtual void afterEndStep();
  /// Queues the racers' next animations, every frame; nothing here.
  virtual void CycleAnimation(float dt);

  /// A racer that has left the track.
  static constexpr uint8_t kOut = 254;
  /// The racer that marks the end as handled.
  static constexpr uint8_t kEnded = 253;

  const TapRaceSetup& setup_;
  TapRaceModel model_;
  int state_ = kWaiting;
  int tick_ = 0;
  bool finished_ = false;
  engine::Layer* scroll_ = nullptr;
  std::array<engine::Node*, 3> racers_{};
  engine::Sprite* indicator_ = nullptr;

 private:
  void createProgress();
  void createClouds();
  /// A cloud drifting from `from` to x `toX` over `seconds`, then removed; heights are drawn.
  void addCloud(float fromX, float toX, float secondsBase, float secondsSpread);
  float cloudHeight() const;
  void StartRace(float dt);
  void CycleMove(float dt);
  void DicSpeed(float dt);
  void createCloud(float dt);
  void endRace();
  void endStep(float dt);
  void GameOverPopup(float dt);
  void tapRun();
  void startNextEvent();

  engine::Sprite* runButton_ = nullptr;
  RaceCountdown countdown_;
  engine::Sprite* progressBack_ = nullptr;
  std::array<engine::ProgressTimer*, 3> bars_{};
  std::array<engine::Sprite*, 3> heads_{};
  SettingPanelSports* levelExit_ = nullptr;
  HintAnimation* hint_ = nullptr;
  engine::Layer* card_ = nullptr;
  engine::Sprite* startButton_ = nullptr;
  engine::Label* cardText_ = nullptr;
};
