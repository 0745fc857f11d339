#pragma once
// The judges' score board that ends each scored event: three judges give each contestant a score
// from 5 to 9, one number a second, each contestant's total follows his third score, and after the
// third contestant a congratulation plays and the prize wheel opens inside the board. The row
// totals go into the contest totals. WhichScoreBoard, set by the caller just before it adds the
// board, names the event; on garden cleaning, cooking and cycling a win of the player's contestant
// makes his judges generous. The board swallows every touch while it is shown.

#include <array>

#include "game/foundation/screen_layer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class JudgeScoreView : public ScreenLayer {
 public:
  static constexpr const char* kTypeName = "JudgeScoreView";
  const char* typeName() const override { return kTypeName; }
  static constexpr int kBoards = 6;
  static constexpr int kContestants = 3;
  static constexpr int kJudges = 3;

  /// A new board for the current WhichScoreBoard, not yet added to a parent; its course starts
  /// 0.5 s after it is built.
  static JudgeScoreView* create();
  /// A scene holding a new board.
  static engine::Scene* createScene();
  bool init() override;

  /// Plays the voice line of `board` and gives the first score when it has been read out; a board
  /// outside 1 to 6 plays nothing and gives the first score at once.
  void StartInstruction(int board);
  /// The current judge's score for `contestant` (1 to 3; others do nothing), and what follows it.
  void ScoreCome(int contestant);

  /// Only records the touch point; every touch is taken and swallowed.
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

  /// The voice line and its seconds of `board`; an empty line for a board outside 1 to 6.
  static const char* VoiceLineOf(int board);
  static float VoiceSecondsOf(int board);

  /// The label of `contestant` (1 to 3) in `column` (1 to 3 the judges, 4 the total), or null.
  engine::Label* getScoreLabel(int contestant, int column) const;
  engine::Sprite* getTitle() const { return title_; }
  int getCurrentJudge() const { return judge_; }
  /// The score given last.
  int getLastScore() const { return lastScore_; }
  int getRowTotal(int contestant) const;
  float getInstructionLength() const { return instructionLength_; }

 private:
  std::string tapSoundFile() const override { return kOtherButtonSound; }

  void buildBoard();
  void popIn(engine::Label* label, int value);
  void showTotal(int contestant);
  void openWheel();

  engine::Sprite* dimmer_ = nullptr;
  engine::Sprite* popup_ = nullptr;
  engine::Sprite* title_ = nullptr;
  std::array<engine::Sprite*, 4> headings_{};
  std::array<engine::Sprite*, kContestants> pictures_{};
  std::array<std::array<engine::Label*, 4>, kContestants> labels_{};
  std::array<int, kContestants> rowTotals_{};
  int judge_ = 1;
  int lastScore_ = 0;
  float instructionLength_ = 0;
};
