#pragma once
// The last level of the map: a card that thanks the player, asks for feedback in two voice lines
// and offers a "Write a Review" button that opens the game's store page half a second after the
// tap. It has no introduction card, no prize wheel and no end of its own: the player leaves it
// through its level-exit overlay.

#include <string>

#include "game/foundation/screen_layer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class ParticleSetup;
class SettingPanel;

class WriteAReview : public ScreenLayer {
 public:
  static constexpr const char* kTypeName = "WriteAReview";
  const char* typeName() const override { return kTypeName; }
  /// The two feedback voice lines, played one after the other from 1.0 s, and how long each lasts.
  static constexpr const char* kFirstLine = "Hey!! What are your summer vacation plans_ .mp3";
  static constexpr float kFirstLineSeconds = 6.21f;
  static constexpr const char* kSecondLine =
      "If you wish to give some suggestions about this game, please let us know.mp3";
  static constexpr float kSecondLineSeconds = 3.68f;
  /// The voice line for another of our titles, played once 1.0 s after the page opens.
  static constexpr const char* kPromotionLine = "Review_OtherTitle.mp3";
  /// Seconds from a tap on the button to the store page, and until the button takes taps again.
  static constexpr float kOpenDelay = 0.5f;
  static constexpr float kBusySeconds = 1.0f;

  /// A new scene holding a new review page.
  static engine::Scene* createScene();
  bool init() override;

  /// Touch on, and the well-done fanfare 1.0 s later. Nothing calls it.
  void View_Start();
  /// The particle layer's level-complete stars, 1.0 s later. Nothing calls it.
  void CompletePhase();
  /// The page has no controls to show or hide: these do nothing.
  void ShowUI() {}
  void HideUI() {}

  /// A tap on the live button stops the sounds playing (the voice-over goes on), opens the store
  /// page 0.5 s later and keeps the button busy for 1.0 s. Always answers true.
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

  engine::Sprite* getBackground() const { return background_; }
  engine::Sprite* getIcon() const { return icon_; }
  engine::Sprite* getTitleBacking() const { return titleBacking_; }
  engine::Sprite* getReviewButton() const { return reviewButton_; }
  ParticleSetup* getParticles() const { return particles_; }
  SettingPanel* getLevelExit() const { return levelExit_; }

 protected:
  std::string tapSoundFile() const override { return kSpacedOtherButtonSound; }
  std::string voiceFile() const override { return kPromotionLine; }

 private:
  void buildCard();
  void tapReview();

  engine::Sprite* background_ = nullptr;
  engine::Sprite* icon_ = nullptr;
  engine::Sprite* titleBacking_ = nullptr;
  engine::Label* title_ = nullptr;
  engine::Label* body_ = nullptr;
  engine::Sprite* reviewButton_ = nullptr;
  ParticleSetup* particles_ = nullptr;
  SettingPanel* levelExit_ = nullptr;
};
