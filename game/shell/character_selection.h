#pragma once
// Character selection: the player pages through the three contestants (flag, country name and
// picture per page) with two arrows and picks one for the run, which records the choice and leads
// on to the level map. It opens under introduction card 1, whose close starts it.

#include <string>

#include "game/foundation/screen_layer.h"

namespace engine {
class Sprite;
}  // namespace engine

class HintAnimation;
class IntroductionScreen;
class MoreAppBTNCommon;
class ParticleSetup;

class CharacterSelection : public ScreenLayer {
 public:
  static constexpr const char* kTypeName = "CharacterSelection";
  const char* typeName() const override { return kTypeName; }
  static constexpr int kPages = 3;
  /// The opacity of an arrow that leads nowhere.
  static constexpr int kDimmedOpacity = 150;

  static CharacterSelection* create();
  /// A new scene holding a new character selection.
  static engine::Scene* createScene();
  ~CharacterSelection() override;
  bool init() override;

  /// The start, when introduction card 1 closes: the choice voice 1 s later and an arrow hint at
  /// the first contestant 3 s later.
  void ViewStart();
  /// Card 1 starts the screen (ViewStart).
  void IntroductionClosed(int card) override;
  /// Shows the current page and sets the arrows (dimmed where they lead nowhere).
  void ChangePanel();
  /// Builds the three pages, the up-lights and the stage lights.
  void Create_PlayArea();

  /// Home, the arrows and the contestant pictures, first hit wins.
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

  int getCurrentPage() const { return currentPage_; }
  engine::Sprite* getFlag(int page) const { return flags_[page - 1]; }
  engine::Sprite* getCountryName(int page) const { return names_[page - 1]; }
  engine::Sprite* getPicture(int page) const { return pictures_[page - 1]; }
  engine::Sprite* getHomeButton() const { return home_; }
  engine::Sprite* getNextArrow() const { return next_; }
  engine::Sprite* getPreviousArrow() const { return previous_; }
  HintAnimation* getHint() const { return hint_; }
  IntroductionScreen* getIntroduction() const { return introduction_; }

 protected:
  std::string tapSoundFile() const override { return kSpacedOtherButtonSound; }

  std::string voiceFile() const override { return "Select Your Favourite Character.mp3"; }

 private:
  void tapHome();
  void tapArrow(engine::Sprite* arrow, int step);
  void pick(int contestant);
  void buildUpLights();

  int currentPage_ = 1;
  engine::Sprite* flags_[kPages] = {};
  engine::Sprite* names_[kPages] = {};
  engine::Sprite* pictures_[kPages] = {};
  engine::Sprite* background_ = nullptr;
  engine::Sprite* home_ = nullptr;
  engine::Sprite* next_ = nullptr;
  engine::Sprite* previous_ = nullptr;
  MoreAppBTNCommon* moreApps_ = nullptr;
  HintAnimation* hint_ = nullptr;
  ParticleSetup* particles_ = nullptr;
  IntroductionScreen* introduction_ = nullptr;
};
