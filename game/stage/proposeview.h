#pragma once
// Level 7, the proposal round: after the anchor girl's line each contestant in turn walks on with a
// rose to the girl, and the player picks one of three proposal lines for him from a panel. He
// speaks it, the girl answers with her poses, he hands over the rose and walks off. A side panel's
// two thumbs set off a shower of petals at any time. After the third contestant the stars fall and
// the judges' score board scores the round as board 6. The chosen line changes only the voice and
// the wait before the girl answers. Introduction card 13 starts it.

#include <array>
#include <string>

#include "game/stage/light_effect.h"
#include "game/stage/stage_screen.h"

namespace engine {
class Label;
class Layer;
class Sprite;
}  // namespace engine

class HintAnimation;

class Proposeview : public StageScreen {
 public:
  static constexpr const char* kTypeName = "Proposeview";
  const char* typeName() const override { return kTypeName; }
  static constexpr int kContestants = 3;
  static constexpr int kLines = 8;
  static constexpr int kRows = 3;
  /// The score board that scores the round.
  static constexpr int kBoard = 6;

  /// A new scene holding a new proposal round.
  static engine::Scene* createScene();
  bool init() override;

  /// Contestant 1 first; the stage, then the panel with its rows, circles, ticks and labels, and
  /// the side panel with its two thumbs.
  void Create_PlayArea();
  /// The stage with its lamps set lower, the anchor girl, the girl, the contestants off stage left.
  void LightEffect();
  /// The idle moves, the anchor's line 1 s later, and the shuffled lines.
  void ViewStart();
  /// Card 13 closing starts the round.
  void IntroductionClosed(int card) override;
  /// The girl's random idle moves.
  void randomAnimation();
  /// The anchor's line, then the first contestant.
  void Annouce();
  /// The current contestant walks on; the panel comes up with his three lines.
  void CharacterCome();
  /// The current contestant speaks the chosen line, the girl answers, he hands over the rose and
  /// leaves; then the next contestant, or after the third the stars and the score board.
  void DoPropose();
  /// Plays the voice of proposal line `line` (1 to 8) once; any other number plays nothing.
  void RandomPrpose(int line);

  /// A row while the panel stands in place and no proposal runs; a thumb whenever it is hit.
  /// Every touch is taken.
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

  /// The text, voice file and seconds before the girl answers of line 1 to 8 (empty and 0 for
  /// any other number).
  static const char* LineText(int line);
  static const char* LineVoice(int line);
  static float LineSeconds(int line);

  /// The line offered to `contestant` (1 to 3) in `row` (1 to 3, top first) by the current order:
  /// the third contestant's last row offers the first contestant's first line. 0 outside.
  int offeredLine(int contestant, int row) const;
  /// The eight lines in their shuffled order.
  const std::array<int, kLines>& getLineOrder() const { return lineOrder_; }
  int getContestant() const { return contestant_; }
  int getChosenLine() const { return chosen_; }
  engine::Layer* getPanel() const { return panel_; }
  engine::Sprite* getRow(int row) const;
  engine::Sprite* getCircle(int row) const;
  engine::Sprite* getTick(int row) const;
  engine::Label* getRowLabel(int row) const;
  engine::Sprite* getParticlePanel() const { return particlePanel_; }
  engine::Sprite* getThumb(int thumb) const;
  engine::Sprite* getLoading() const { return loading_; }
  HintAnimation* getHint() const { return hint_; }
  skeleton::SkeletonAnimation* getGirl() const { return girl_; }
  skeleton::SkeletonAnimation* getContestantNode(int contestant) const;
  const StageLightSet& getLights() const { return lights_; }

 private:
  void chooseRow(int row);
  void tapThumb(int thumb);
  void panelArrived();
  void answer(skeleton::SkeletonAnimation* man);
  void walkOff(skeleton::SkeletonAnimation* man);
  void afterWalkOff();

  int contestant_ = 1;
  int chosen_ = 0;
  std::array<int, kLines> lineOrder_{1, 2, 3, 4, 5, 6, 7, 8};
  std::array<float, kLines + 1> seconds_{};
  HintAnimation* hint_ = nullptr;
  engine::Layer* panel_ = nullptr;
  std::array<engine::Sprite*, kRows> rows_{};
  std::array<engine::Sprite*, kRows> circles_{};
  std::array<engine::Sprite*, kRows> ticks_{};
  std::array<engine::Label*, kRows> labels_{};
  engine::Sprite* particlePanel_ = nullptr;
  std::array<engine::Sprite*, 2> thumbs_{};
  engine::Sprite* loading_ = nullptr;
  skeleton::SkeletonAnimation* girl_ = nullptr;
  std::array<skeleton::SkeletonAnimation*, kContestants + 1> men_{};
  StageLightSet lights_;
};
