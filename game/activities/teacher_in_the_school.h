#pragma once
// The alphabet lesson, the last scene of level 8: the player's contestant teaches four pupils the
// letters A to Z, one letter a tap of the next or previous button. Each letter shows its letter
// card and picture card with its voice, a teaching move and a burst of sparks. Z ends the level
// with the stars and, 7 s after it, the prize wheel.

#include <array>
#include <string>

#include "game/foundation/screen_layer.h"

namespace engine {
class Sprite;
}  // namespace engine
namespace skeleton {
class SkeletonAnimation;
}

class HintAnimation;
class IntroductionScreen;
class ParticleSetup;
class SettingPanel;

class TeacherInTheSchool : public ScreenLayer {
 public:
  static constexpr const char* kTypeName = "TeacherInTheSchool";
  const char* typeName() const override { return kTypeName; }
  static constexpr int kIntroductionCard = 16;
  static constexpr int kLetters = 26;
  /// The opacity of a button that leads nowhere.
  static constexpr int kGreyed = 150;
  /// Seconds touch stays off after a letter change, and after Z.
  static constexpr float kLetterLock = 1.5f;
  static constexpr float kEndLock = 20.0f;
  /// Seconds after Z until the stars, and until the prize wheel.
  static constexpr float kStarsAfter = 5.0f;
  static constexpr float kWheelAfter = 7.0f;

  static TeacherInTheSchool* create();
  /// A new scene holding a new lesson.
  static engine::Scene* createScene();
  bool init() override;

  /// When card 16 closes: the cards pulse, A is taught, an arrow points at next.
  void StartView();
  void IntroductionClosed(int card) override;
  /// Teaches the current letter: its cards, its voice, a teaching move and sparks.
  void commonNextPrevTap();
  /// The teacher's idle step: when the track runs dry, three more idle moves are queued.
  void RandmAnimation(float dt);

  /// Next and previous, while they are not greyed.
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

  /// The letter being taught, 1 (A) to 26 (Z).
  int getLetter() const { return letter_; }
  engine::Sprite* getLetterCard() const { return letterCard_; }
  engine::Sprite* getPictureCard() const { return pictureCard_; }
  engine::Sprite* getNextButton() const { return next_; }
  engine::Sprite* getPreviousButton() const { return previous_; }
  skeleton::SkeletonAnimation* getTeacher() const { return teacher_; }
  const std::array<std::string, 5>& getIdleList() const { return idle_; }
  HintAnimation* getHint() const { return hint_; }
  ParticleSetup* getParticles() const { return particles_; }
  SettingPanel* getSettingPanel() const { return panel_; }
  IntroductionScreen* getIntroduction() const { return introduction_; }

 private:
  std::string tapSoundFile() const override { return kOtherButtonSound; }

  void Create_PlayArea();
  void buildPupils();
  void tapNext();
  void tapPrevious();
  void startCardPulse(engine::Sprite* card, float delay);
  std::string move(const char* name) const;

  int letter_ = 1;
  skeleton::SkeletonAnimation* teacher_ = nullptr;
  std::array<std::string, 5> idle_;
  engine::Sprite* letterCard_ = nullptr;
  engine::Sprite* pictureCard_ = nullptr;
  engine::Sprite* next_ = nullptr;
  engine::Sprite* previous_ = nullptr;
  ParticleSetup* particles_ = nullptr;
  SettingPanel* panel_ = nullptr;
  HintAnimation* hint_ = nullptr;
  IntroductionScreen* introduction_ = nullptr;
};
