#pragma once
// Level 10, the winner's life story: on a stage the girl and the crowned contestant stand before a
// big story screen. After the opening line the player taps the screen, the view zooms into it and
// three of the four chapters play one after another in a shuffled order, each a picture with
// breathing, blinking figures and a talking panel whose text is typed out in step with the
// chapter's voice line. The next button moves on; after the third chapter the view zooms back
// out, the stars fall and the prize wheel closes the level. Introduction card 18 starts it.

#include <array>
#include <string>
#include <vector>

#include "game/foundation/screen_layer.h"

namespace engine {
class Label;
class Layer;
class Sprite;
}  // namespace engine
namespace skeleton {
class SkeletonAnimation;
}

class HintAnimation;
class IntroductionScreen;
class ParticleSetup;
class SettingPanel;

class MrZentavoLifeStory : public ScreenLayer {
 public:
  static constexpr const char* kTypeName = "MrZentavoLifeStory";
  const char* typeName() const override { return kTypeName; }
  static constexpr int kChapters = 4;
  /// The chapters shown in one visit: those in positions 1 to 3 of the shuffled order.
  static constexpr int kShown = 3;

  /// A new scene holding a new life story.
  static engine::Scene* createScene();
  bool init() override;

  /// Chapter position 1, the shuffled chapter order, the panel, the stage with the girl and the
  /// winner, the four chapter layers and the next button.
  void Create_PlayArea();
  /// The opening line; the story screen waits for its tap 7.28 s later.
  void ViewStart();
  /// Card 18 closing starts the story.
  void IntroductionClosed(int card) override;
  /// On to the chapter at the current position, or, past the last one shown, the end of the
  /// story: the zoom out, the stars and the prize wheel.
  void ChangeLayer();
  /// Brings the talking panel in for chapter 1 to 4 and types its text; any other number only
  /// stops the screen's actions.
  void StoryPlay(int chapter);
  /// Plays the chapter's voice `delay` seconds from now and types its text in step with it; the
  /// voice and typing before are stopped.
  void StartStory(float delay);

  /// The next button while it is shown; the story screen while it waits for its tap. Every touch
  /// is taken.
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

  /// The text, voice and seconds of chapter 1 to 4 (empty and 0 for any other number).
  static const char* ChapterText(int chapter);
  static const char* ChapterVoice(int chapter);
  static float ChapterSeconds(int chapter);

  /// The chapter at story position 1 to 4, 0 outside.
  int chapterAt(int position) const;
  int getChapterPosition() const { return position_; }
  engine::Layer* getChapterLayer(int chapter) const;
  engine::Layer* getMainLayer() const { return main_; }
  engine::Sprite* getStoryScreen() const { return screen_; }
  engine::Sprite* getNextButton() const { return next_; }
  engine::Sprite* getTalkingPanel() const { return panel_; }
  engine::Label* getStoryLabel() const { return label_; }
  skeleton::SkeletonAnimation* getGirl() const { return girl_; }
  skeleton::SkeletonAnimation* getWinner() const { return winner_; }
  HintAnimation* getHint() const { return hint_; }
  IntroductionScreen* getIntroduction() const { return introduction_; }
  SettingPanel* getLevelExit() const { return levelExit_; }

 private:
  std::string tapSoundFile() const override { return kOtherButtonSound; }

  void buildChapters();
  void addFigure(engine::Layer* layer, const std::string& picture, const std::string& blink,
                 engine::Vec2 at);
  void zoomIn();
  void tapNext();
  void endStory();

  std::array<engine::Layer*, kChapters + 1> chapters_{};
  std::array<int, kChapters + 1> order_{};
  int position_ = 1;
  std::string text_;
  float seconds_ = 0;
  std::string voice_;
  unsigned voiceId_ = 0;
  engine::Sprite* next_ = nullptr;
  engine::Sprite* panel_ = nullptr;
  engine::Label* label_ = nullptr;
  engine::Layer* main_ = nullptr;
  engine::Sprite* screen_ = nullptr;
  skeleton::SkeletonAnimation* girl_ = nullptr;
  skeleton::SkeletonAnimation* winner_ = nullptr;
  HintAnimation* hint_ = nullptr;
  ParticleSetup* particles_ = nullptr;
  IntroductionScreen* introduction_ = nullptr;
  SettingPanel* levelExit_ = nullptr;
};
