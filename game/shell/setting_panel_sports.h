#pragma once
// The level-exit overlays of the two sports rounds: the level-exit overlay plus a next-event
// button in the top-right corner that skips to the round's next event. The round's position is a
// shared global that each event sets before it builds the overlay; the events are opened by their
// class names, so this overlay knows none of them.

#include <functional>
#include <string>
#include <vector>

#include "game/shell/setting_panel.h"

/// What tells the two rounds apart.
struct SportsRound {
  /// VarSport1View or VarSport2View.
  int* position;
  /// The round's element of WhichSubLevel.
  int subLevel;
  /// The position at which the next button is parked (the round's last event).
  int lastEvent;
  /// The event of each position, from position 1.
  std::vector<std::string> events;
  /// YES takes the overlay away once the ad exit has begun.
  bool removedOnExit;
};

class SettingPanelSports : public SettingPanel {
 public:
  /// The plain question, without the narrowing of the other levels' overlay.
  void createYESNO() override;
  /// The level button first, as on the other overlay; then the next button, which skips to the
  /// next event and answers false.
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

  /// `hook` runs with false as the question opens and with true when NO has closed it (after the
  /// host's children run again, before the host does).
  void setQuestionHook(std::function<void(bool shown)> hook) { questionHook_ = std::move(hook); }

  /// The event of `position` in the round, or null outside the round.
  const std::string* eventAt(int position) const;

  engine::Sprite* getNextButton() const { return next_; }
  engine::Sprite* getPreviousButton() const { return previous_; }

 protected:
  explicit SettingPanelSports(const SportsRound& round) : round_(round) {}
  bool initRound();

 private:
  void forgetRounds() override;
  void leftForMap() override;
  void hostChildrenResumed() override;
  /// The next button: every effect, the host's timers and actions and this overlay's stop, input
  /// goes off, the position grows by one and 0.5 s later a 1 s round fade opens its event. A
  /// position past the round's last event changes nothing.
  void skipToNextEvent();

  const SportsRound& round_;
  engine::Sprite* next_ = nullptr;
  engine::Sprite* previous_ = nullptr;
  std::function<void(bool)> questionHook_;
};

/// The first round's overlay: running, swimming, football.
class SettingPanelSports1 : public SettingPanelSports {
 public:
  static constexpr const char* kTypeName = "SettingPanelSports1";
  const char* typeName() const override { return kTypeName; }
  static SettingPanelSports1* create();
  /// A scene holding a new overlay by itself; no event opens one.
  static engine::Scene* createScene();
  SettingPanelSports1();
  bool init() override { return initRound(); }
};

/// The second round's overlay: the horse race and cycling.
class SettingPanelSports2 : public SettingPanelSports {
 public:
  static constexpr const char* kTypeName = "SettingPanelSports2";
  const char* typeName() const override { return kTypeName; }
  static SettingPanelSports2* create();
  /// A scene holding a new overlay by itself; no event opens one.
  static engine::Scene* createScene();
  SettingPanelSports2();
  bool init() override { return initRound(); }
};
