#pragma once
// The story card that opens a level's scene (and character selection): a picture with its
// paragraph, read aloud line by line, and a Skip button. The opening screen sets
// WhichIntroduction and adds the card over itself; the card swallows every touch while it is
// shown. When the voice has ended, or on Skip, it moves away, starts its parent screen by the
// card number and removes itself.

#include <string>

#include "game/foundation/screen_layer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class IntroductionScreen : public ScreenLayer {
 public:
  static constexpr const char* kTypeName = "IntroductionScreen";
  const char* typeName() const override { return kTypeName; }
  /// Where a screen puts its card: the card's z-order over the screen and the tag it is found by.
  struct Place {
    int z;
    int tag;
  };
  /// Over a screen's own layers.
  static constexpr Place kOverScreen{100000, 555};
  /// Over the races' and the lesson's deeper layers, found by a tag of their own.
  static constexpr Place kOverDeepScreen{1000000, 2000};

  /// A new card for the current WhichIntroduction (autoreleased), to be added over a screen.
  static IntroductionScreen* create();
  /// Sets WhichIntroduction to `card` (kKeepIntroduction leaves it) and adds a new card for it
  /// over `screen` at `place`. Answers the card, or null when it could not be made.
  static IntroductionScreen* AddTo(engine::Node* screen, int card, Place place = kOverScreen);
  /// A scene holding a card.
  static engine::Scene* createScene();
  ~IntroductionScreen() override;
  bool init() override;

  /// Builds the card's picture, text, Skip button and voice from the table, and the timed close.
  void Create_PlayArea();
  /// The timed close: stops the voice and every step of the card, then closes.
  void introClose(float dt);
  /// Tells the parent screen this card has closed (ScreenLayer::IntroductionClosed); the screen
  /// that this card opens starts its story.
  void ReplaceView();

  /// Touch off for 0.5 s while `sprite` springs back to `point` (an eased-back-out move of
  /// 0.45 s) and then comes to local z-order 1; no card has a sprite to drag.
  void Touch_End_MovingSprite(engine::Sprite* sprite, engine::Vec2 point);

  /// Skip, when it is live.
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

  float getTotalVoiceTime() const { return total_; }
  engine::Sprite* getDimmer() const { return dimmer_; }
  engine::Sprite* getPicture() const { return picture_; }
  engine::Label* getText() const { return text_; }
  engine::Sprite* getSkip() const { return skip_; }

 private:
  std::string tapSoundFile() const override { return kOtherButtonSound; }

  // The picture leaves upwards 0.5 s later; then the parent starts and the card goes.
  void closeStep();

  int card_ = 0;
  // Set once the timed close has begun: touches are still taken, and do nothing.
  bool closing_ = false;
  std::string pictureFile_;
  std::string cardText_;
  float total_ = 0;
  engine::Sprite* dimmer_ = nullptr;
  engine::Sprite* picture_ = nullptr;
  engine::Label* text_ = nullptr;
  engine::Sprite* skip_ = nullptr;
};
