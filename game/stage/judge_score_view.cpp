/*
 * Builds the board with empty, flattened labels, then fills it by a chain of delayed calls on the
 * layer: the voice line, three scores and a total for each contestant, and at the end the wheel.
 * ScoreCome drives the chain by scheduling itself; judge_ holds the column it has reached and the
 * contestant is passed along as the row. WhichScoreBoard is read again at each step, not stored,
 * so it must stay unchanged until the last score is given. Scores collect in rowTotals_ for this
 * board and in global arrays for the contest.
 */
#include "game/stage/judge_score_view.h"

#include <functional>
#include <string>
#include <utility>

#include "game/foundation/design_space.h"
#include "game/foundation/game_state.h"
#include "game/foundation/particle_bursts.h"
#include "game/foundation/plain_sprite.h"
#include "game/foundation/screen_steps.h"
#include "game/foundation/sound_action.h"
#include "game/shell/spin_the_wheel.h"
#include "platform/engine/actions.h"
#include "platform/engine/audio.h"
#include "platform/engine/director.h"
#include "platform/engine/label.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/sprite.h"

namespace {
struct Board {
  const char* voice;
  float seconds;
  // On a win of the player's contestant his judges give only 8s and 9s.
  bool winnerBias;
};

// Row n - 1 belongs to board n. Inside the class the name kBoards means the class constant 6, not
// this table, so the members reach the rows through FindBoard.
constexpr Board kBoards[JudgeScoreView::kBoards] = {
    {"Judges have noted scores for all the contestants after the ramp walk.mp3", 8.01f, false},
    {"First round of sports competition is finished now.mp3", 6.76f, false},
    {"Wonderful!! All the contestants performed really well.mp3", 7.62f, true},
    {"Oh..yummy!! All contestants have made mouthwatering dishes.mp3", 9.11f, true},
    {"The Cycling competition is finished now.mp3", 8.33f, true},
    {"Oh how romantic!! All the contestants proposed beautifully.mp3", 8.04f, false},
};

// Turns the 1-based board number into a row: board 4 gives kBoards[3] with its 9.11 s line.
// Callers must test for null before they read a field.
const Board* FindBoard(int board) {
  return board >= 1 && board <= JudgeScoreView::kBoards ? &kBoards[board - 1] : nullptr;
}

constexpr float kColumnX[4] = {389, 538, 693, 849};
constexpr float kRowY[JudgeScoreView::kContestants] = {583, 416, 248};
constexpr float kPictureY[JudgeScoreView::kContestants] = {555, 386, 221};
constexpr float kHeadingX[4] = {386, 538, 689, 860};
constexpr float kStartDelay = 0.5f;
constexpr float kScoreStep = 1.0f;
// Counted from a row's third score, like the total's single step, so the total appears before the
// next row starts. Rows begin 4 s apart: scores at 0, 1 and 2 s, the total at 3 s, the next row at
// 4 s.
constexpr float kNextRow = 2.0f;
constexpr int kWheelZ = 10000;
constexpr int kWheelTag = 555;

}  // namespace

JudgeScoreView* JudgeScoreView::create() {
  return engine::createAutoreleased<JudgeScoreView>();
}

engine::Scene* JudgeScoreView::createScene() {
  return createSceneWith<JudgeScoreView>();
}

const char* JudgeScoreView::VoiceLineOf(int board) {
  const Board* found = FindBoard(board);
  return found ? found->voice : "";
}

float JudgeScoreView::VoiceSecondsOf(int board) {
  const Board* found = FindBoard(board);
  return found ? found->seconds : 0.0f;
}

engine::Label* JudgeScoreView::getScoreLabel(int contestant, int column) const {
  // The range test has to come before the index is formed: contestant 0 would become -1 and, cast
  // to size_t, a huge index.
  if (contestant < 1 || contestant > kContestants || column < 1 || column > 4) return nullptr;
  return labels_[static_cast<size_t>(contestant - 1)][static_cast<size_t>(column - 1)];
}

int JudgeScoreView::getRowTotal(int contestant) const {
  if (contestant < 1 || contestant > kContestants) return 0;
  return rowTotals_[static_cast<size_t>(contestant - 1)];
}

bool JudgeScoreView::init() {
  if (!initLayer()) return false;
  reportScreen();
  quietPromotion();
  installKeyBack();
  installTouch(true);
  playMusic("4.Judges Score Screen of Cat walk_music.mp3");
  dimmer_ = createPlainSprite(this, "Complete_PopupBg.png", WindowCentre(), 0);
  scheduleOnce([this](float) { Start_Vocal(); }, 1.0f, "Start_Vocal");
  buildBoard();
  // Loaded ahead because StartInstruction times the first score from the moment it starts the
  // line; a slow start would let the scores run into the speech.
  engine::Audio::instance().preloadEffect(VoiceLineOf(WhichScoreBoard));
  runAction(After(kStartDelay, [this] { StartInstruction(WhichScoreBoard); }));
  return true;
}

void JudgeScoreView::buildBoard() {
  judge_ = 1;
  popup_ = createPlainSprite(this, "Judge_Popup.png", {527, 423}, 0);
  title_ = createPlainSprite(this, "Judge_Compition" + std::to_string(WhichScoreBoard) + ".png",
                             {535, 698}, 0);
  for (size_t row = 0; row < pictures_.size(); ++row) {
    pictures_[row] = createPlainSprite(this, "Judge_Imgchar" + std::to_string(row + 1) + ".png",
                                       {219, kPictureY[row]}, 0);
  }
  // Each heading but the total's is followed by the labels of the row it shares a number with.
  for (size_t heading = 0; heading < headings_.size(); ++heading) {
    headings_[heading] = createPlainSprite(
        this, "Judge_Heading" + std::to_string(heading + 1) + ".png", {kHeadingX[heading], 630}, 0);
    if (heading >= labels_.size()) continue;
    const size_t row = heading;
    for (size_t column = 0; column < labels_[row].size(); ++column) {
      engine::Label* label = engine::Label::createWithTTF("", "Alpha54.ttf", 80);
      // Anchored at the top edge, so kRowY is where the digits hang from and popIn unfolds them
      // downwards.
      label->setAnchorPoint({0.5f, 1.0f});
      label->setPosition(kColumnX[column], kRowY[row]);
      label->setScaleY(0);
      addChild(label, 0);
      labels_[row][column] = label;
    }
  }
}

void JudgeScoreView::StartInstruction(int board) {
  const Board* found = FindBoard(board);
  // An unknown board takes the same path with a length of 0, so its scores still come, only
  // without speech.
  instructionLength_ = found ? found->seconds : 0.0f;
  if (found) engine::Audio::instance().playEffect(found->voice);
  runAction(After(instructionLength_, [this] { ScoreCome(1); }));
}

// Only the height really changes, since the labels were flattened with setScaleY(0) and kept their
// full width.
void JudgeScoreView::popIn(engine::Label* label, int value) {
  label->setString(std::to_string(value));
  label->runAction(engine::EaseBackInOut::create(engine::ScaleTo::create(0.2f, 1.0f)));
}

// Gives one score and schedules the next step: the same row with the next judge, or after the
// third judge the total and the next row. The steps overlap as separate actions on the layer, so
// each captures its contestant instead of reading it from a member.
void JudgeScoreView::ScoreCome(int contestant) {
  if (contestant < 1 || contestant > kContestants) return;
  engine::Random& random = engine::Random::instance();
  const int j = judge_;
  // The remainder 0 to 4 plus 5 gives 5 to 9.
  int score = static_cast<int>(random.next32() % 5) + 5;
  const Board* board = FindBoard(WhichScoreBoard);
  if (board && board->winnerBias && isWin && contestant == WhichCharacter) {
    // The low random bit gives 8 or 9, so a favoured row totals 24 to 27, while any other row can
    // reach from 15 to 27.
    score = 8 + static_cast<int>(random.next32() & 1u);
    // The win is used up by the third judge. Clearing it sooner would drop the later judges of
    // this row back to the plain draw.
    if (j == kJudges) isWin = false;
  }
  lastScore_ = score;
  popIn(labels_[static_cast<size_t>(contestant - 1)][static_cast<size_t>(j - 1)], score);
  engine::Audio::instance().playEffect("number effect.mp3");
  // Both are running sums: the global one is indexed from 1 by contestant and judge, the row total
  // from 0.
  JudgeTotalScore[contestant][j] += score;
  rowTotals_[static_cast<size_t>(contestant - 1)] += score;

  if (j < kJudges) {
    judge_ = j + 1;
    runAction(After(kScoreStep, [this, contestant] { ScoreCome(contestant); }));
    return;
  }
  // Back to the first column before the next row is scheduled, because ScoreCome takes its column
  // from judge_.
  judge_ = 1;
  runAction(After(kScoreStep, [this, contestant] { showTotal(contestant); }));
  if (contestant < kContestants) {
    runAction(After(kNextRow, [this, contestant] { ScoreCome(contestant + 1); }));
    return;
  }
  // Reached once, with the last contestant's third score, when all three row totals are complete.
  // His total is still to be shown a second later, but the contest sums already include it.
  for (int k = 1; k <= kContestants; ++k) {
    TotalScore[k] += rowTotals_[static_cast<size_t>(k - 1)];
    FinalTotalScore[k] += rowTotals_[static_cast<size_t>(k - 1)];
  }
  engine::log("Contest totals %d %d %d", FinalTotalScore[1], FinalTotalScore[2],
              FinalTotalScore[3]);
  runAction(engine::Sequence::create(
      engine::DelayTime::create(1.2f), SoundAction::create("Congratulation.mp3", 1.88f, 0),
      engine::DelayTime::create(1.0f), engine::CallFunc::create([this] { openWheel(); })));
}

void JudgeScoreView::showTotal(int contestant) {
  engine::Label* total = labels_[static_cast<size_t>(contestant - 1)][3];
  popIn(total, rowTotals_[static_cast<size_t>(contestant - 1)]);
  // The label's position is its top edge, so 45 lower puts the burst near the middle of the
  // digits.
  AddParticle(this, "ToolApplyParticle.plist", total->getPosition() - engine::Vec2{0, 45}, false,
              false, 1000);
  engine::Audio::instance().playEffect("ToolApplyParticle.mp3");
}

void JudgeScoreView::openWheel() {
  SpinTheWheel* wheel = SpinTheWheel::create();
  if (!wheel) return;
  addChild(wheel, kWheelZ, kWheelTag);
  wheel->setScaleX(0.8f);
}

bool JudgeScoreView::onTouchBegan(engine::Touch* touch, engine::Event*) {
  recordTouch(touch);
  return true;
}
