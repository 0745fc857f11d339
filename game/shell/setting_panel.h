#pragma once
// The level-exit overlay of a running level: a "Level.png" button in the top-left corner that
// freezes the screen below and asks whether to go to the level map. YES requests a full-screen ad
// and returns to a new level map; NO closes the question and the screen carries on where it
// stopped. Hosts add it to their own layer (z 1000, or 999 over the races).

#include <string>

#include "game/foundation/yes_no_owner.h"

namespace engine {
class Sprite;
}

class SettingPanel : public YesNoOwner {
 public:
  static constexpr const char* kTypeName = "SettingPanel";
  const char* typeName() const override { return kTypeName; }
  /// A new overlay, not yet added to a host.
  static SettingPanel* create();
  /// A scene holding a new overlay by itself; no level opens one.
  static engine::Scene* createScene();
  bool init() override;
  /// The overlay's play area: it has none.
  void Create_PlayArea() {}

  /// Opens the question over the overlay (narrowed to 0.85, its dimmer widened to 1.3).
  virtual void createYESNO();

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

  engine::Sprite* getLevelButton() const { return levelButton_; }

 protected:
  std::string tapSoundFile() const override { return kOtherButtonSound; }

  /// The overlay's initialiser: its analytics name, the host's promotion quieted, the listeners,
  /// the texture cache emptied and the level button; false when the layer cannot be set up.
  bool initPanel();
  /// The level button was hit: the question opens, the host stands still and its effects pause.
  void openLevelQuestion();
  /// What YES forgets of the contest's rounds: every round's position here.
  virtual void forgetRounds();
  /// Runs right after YES's ad exit has begun; nothing here.
  virtual void leftForMap() {}
  /// Runs in NO's closing step after the host's children run again and before the host does;
  /// nothing here.
  virtual void hostChildrenResumed() {}

 private:
  /// The host and its direct children stand still (this overlay runs on), and so do the effects.
  void freezeHost();
  /// YES: input off, the level's effects stopped, and 0.4 s later the ad and a new level map.
  void answeredYes(YesNoPopup& popup) override;
  /// What NO adds to the popup's close: the host and its children run again, and the effects.
  void closedOnNo() override;

  engine::Sprite* levelButton_ = nullptr;
};
