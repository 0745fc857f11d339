#pragma once
// Activity selection, the first screen of level 8: after introduction card 14 the anchor girl
// announces the extra activities, then three cards offer apple, corn or wheat farming. The tapped
// card's number goes into WhichSubLevel[3] and the farm of that name opens; the farms register
// themselves by name, so this screen knows none of them.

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
class SettingPanel;

class ActivitySelection : public ScreenLayer {
 public:
  static constexpr const char* kTypeName = "ActivitySelection";
  const char* typeName() const override { return kTypeName; }
  static constexpr int kActivities = 3;
  /// Seconds from ViewStart until the cards grow in and can be tapped.
  static constexpr float kChoiceAt = 11.5f;

  static ActivitySelection* create();
  /// A new scene holding a new activity selection.
  static engine::Scene* createScene();
  bool init() override;

  /// The anchor's announcement, then from 11.5 s the three cards and an arrow at one of them.
  void ViewStart();
  /// Card 14 starts the screen (ViewStart).
  void IntroductionClosed(int card) override;

  /// A tap on a grown card chooses its activity; touch is off for 3 s after it.
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

  /// The scene name of activity `activity` (1 apple, 2 corn, 3 wheat).
  static std::string SceneNameOf(int activity);

  engine::Sprite* getCard(int activity) const { return cards_[activity - 1]; }
  engine::Sprite* getStoryScreen() const { return story_; }
  skeleton::SkeletonAnimation* getAnchor() const { return anchor_; }
  HintAnimation* getHint() const { return hint_; }
  SettingPanel* getSettingPanel() const { return panel_; }
  IntroductionScreen* getIntroduction() const { return introduction_; }

 private:
  std::string tapSoundFile() const override { return kOtherButtonSound; }

  void Create_PlayArea();
  void showChoice();
  void choose(int activity);
  void openChosen();

  std::array<engine::Sprite*, kActivities> cards_{};
  engine::Sprite* background_ = nullptr;
  engine::Sprite* story_ = nullptr;
  skeleton::SkeletonAnimation* anchor_ = nullptr;
  HintAnimation* hint_ = nullptr;
  SettingPanel* panel_ = nullptr;
  IntroductionScreen* introduction_ = nullptr;
};
