#pragma once
// The level map: a landscape with eleven numbered level buttons along a path, the player's
// contestant as a pin standing at the next level's spot, and Home and Reset. A tap on a level
// locks every button, walks the pin leg by leg to that level's spot and starts the level; Home
// and the back key go to the title screen; Reset asks whether to start the contest over.

#include <array>
#include <vector>

#include "game/foundation/level_registry.h"
#include "game/foundation/yes_no_owner.h"
#include "platform/engine/action_sequence.h"
#include "platform/engine/geometry.h"
#include "platform/engine/ref.h"

namespace engine {
class Layer;
class ParticleSystem;
class Sprite;
}  // namespace engine

class Level_Screen : public YesNoOwner {
 public:
  static constexpr const char* kTypeName = "Level_Screen";
  const char* typeName() const override { return kTypeName; }
  /// Number of level buttons, and of pin spots (one more: the place after the last level).
  static constexpr int kButtons = kLevelCount;
  static constexpr int kSpots = kButtons + 1;

  /// A new scene holding a new level map.
  static engine::Scene* createScene();
  bool init() override;

  /// One forward walk step: the pin runs the leg to the next spot, then walks on or arrives.
  void move_Pin();
  /// One backward walk step.
  void move_Pin_Back();
  /// Starts the level held in WhichLevel (the argument plays no part); a level without a first
  /// scene yet starts nothing and the map takes taps again.
  void navigation(int level);
  /// Opens the reset question.
  void createYESNO();
  /// Leaves for the title screen through the 1.5 s round fade (0.6 s after Home).
  void LevelScreenReplace();
  /// A word of praise that the map never says: every effect stops, every scheduled callback is
  /// cancelled and a praise number from 1 to 5 is drawn.
  void Appreciation();
  /// Around a sharing sheet, which the map never opens: ToolTouchEnd and ShowOnShare show Home,
  /// HideOnShare hides it.
  void ToolTouchEnd();
  void ShowOnShare();
  void HideOnShare();

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

  // What tests and the other screens observe.
  engine::Layer* getMapLayer() const { return mapLayer_; }
  engine::Sprite* getBackground() const { return background_; }
  engine::Sprite* getHome() const { return home_; }
  engine::Sprite* getReset() const { return reset_; }
  engine::Sprite* getLevelButton(int index) const;
  engine::Sprite* getPin() const { return pin_; }
  const engine::Vec2& getRestingPoint() const { return restingPoint_; }
  int getChosenButton() const { return chosenButton_; }

  /// Where the pin stands for spot `index` (0 to 11), in the map layer's space.
  static engine::Vec2 SpotPosition(int index);
  /// Where level button `index` (0 to 10) sits, in the map layer's space.
  static engine::Vec2 ButtonPosition(int index);

 private:
  void buildDecorations();
  void buildLevelButtons();
  void buildLegs();
  void showStartState();
  /// The pin came to rest after a walk step (forward or back): it walks on the next frame until
  /// it stands on the chosen level's spot, and then arrives.
  void endWalkStep(bool forward);
  /// Runs `leg` (a copy) on the pin, followed by the end of the walk step.
  void runLeg(engine::Sequence* leg, bool forward);
  /// The pin stands on the chosen level's spot: highlight, burst, and the level after 0.5 s.
  void arrive();
  /// The chosen level had nothing to start: the buttons, the leaves and touch come back.
  void unlockMap();
  void takeLevel(int index);
  /// Reset YES: the contest starts again from character selection.
  void answeredYes(YesNoPopup& popup) override;
  /// Reset NO: the more-apps button comes back, and a second later the panel's exit sound.
  void closedOnNo() override;
  /// Everything the map runs stops, and the title screen comes in through a round fade.
  void leaveForTitle(float fadeSeconds);
  void highlight(int index);
  /// Whether the busy marker (a delay on the background) runs.
  bool isBusy() const;
  void markBusy(float seconds);

  engine::Layer* mapLayer_ = nullptr;
  engine::Sprite* background_ = nullptr;
  engine::Sprite* home_ = nullptr;
  engine::Sprite* reset_ = nullptr;
  std::array<engine::Sprite*, kButtons> buttons_{};
  engine::Sprite* pin_ = nullptr;
  std::vector<engine::ParticleSystem*> leaves_;
  std::vector<engine::Vec2> leafPlaces_;
  std::array<engine::RefPtr<engine::Sequence>, kSpots> forwardLegs_;
  std::array<engine::RefPtr<engine::Sequence>, kSpots> backLegs_;
  int walkIndex_ = 0;
  engine::Vec2 restingPoint_;
  int chosenButton_ = 0;
};
