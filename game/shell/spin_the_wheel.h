#pragma once
// The prize wheel that closes a level: eight prizes drawn at random on a wheel, one spin from the
// player's tap, the won prize jumping out under turning rays, and the return to the level map with
// a full-screen ad request. Building it is what moves the contest on: the next level goes up by
// one and the map learns that a wheel has just run. Callers add it at z 10000 with tag 555 and a
// horizontal scale of 0.8.

#include <array>

#include "game/foundation/screen_layer.h"

namespace engine {
class Layer;
class ParticleSystem;
class Sprite;
}  // namespace engine

class SpinTheWheel : public ScreenLayer {
 public:
  static constexpr const char* kTypeName = "SpinTheWheel";
  const char* typeName() const override { return kTypeName; }
  static constexpr int kSlots = 8;
  static constexpr int kPrizes = 16;
  /// Seconds the wheel turns.
  static constexpr int kSpinSeconds = 9;

  /// A new wheel, not yet added to a parent.
  static SpinTheWheel* create();
  /// A scene holding a new wheel by itself (built as over a screen, so the level moves on); no
  /// flow opens one.
  static engine::Scene* createScene();
  bool init() override;

  /// Shows the prize won at the wheel's rest angle, logs it, and leads back to the level map.
  void GetPrize();

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

  /// The spin angle for the 32-bit draw `draw`: 2700 + 9 (draw mod 61), nudged off the slot edges.
  static int SpinAngle(unsigned draw);
  /// The slot won at the rest angle `degrees` (cut to whole degrees, taken modulo 360).
  static int SlotAt(float degrees);

  engine::Sprite* getWheel() const { return wheel_; }
  engine::Sprite* getSpinButton() const { return button_; }
  engine::Sprite* getLevelButton() const { return levelButton_; }
  engine::Sprite* getPrizeSprite(int slot) const;
  int getPrize(int slot) const;
  /// The spin angle, and once the prize is shown the rest angle.
  int getAngle() const { return angle_; }

 private:
  std::string tapSoundFile() const override { return kSpacedOtherButtonSound; }

  void drawPrizes();
  void spin();
  void leaveForMap();

  engine::Sprite* dimmer_ = nullptr;
  engine::Sprite* levelButton_ = nullptr;
  engine::Layer* group_ = nullptr;
  engine::Sprite* wheel_ = nullptr;
  engine::Sprite* button_ = nullptr;
  engine::ParticleSystem* sparkle_ = nullptr;
  std::array<int, kSlots> prizes_{};
  std::array<engine::Sprite*, kSlots> prizeSprites_{};
  int angle_ = 0;
};
