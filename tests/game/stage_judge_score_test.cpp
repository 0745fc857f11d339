// The judges' score board over every event it scores: nine scores and three totals in their
// seconds, the generous judges of a won garden race, cooking or cycling round, the contest totals
// rising once, the prize wheel opening inside the board, and not one touch reaching the screen
// below it.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "game/foundation/google_analytics.h"
#include "game/shell/spin_the_wheel.h"
#include "game/stage/judge_score_view.h"
#include "platform/engine/event_listener.h"
#include "platform/engine/label.h"
#include "platform/engine/layer.h"
#include "platform/engine/log.h"
#include "tests/game/stage_fixture.h"

namespace {

// What the board of one number is expected to do. `seconds` is compared with the board's own
// instruction length and also shifts every later expected time, so a wrong value here fails the
// whole timetable.
struct BoardVoice {
  const char* file;
  double seconds;
  bool generous;  // a win of the player's contestant makes his judges give 8s and 9s
};

// Indexed by board number minus 1: board 4 reads entry 3, whose scores start 9.11 s after the
// voice does.
const BoardVoice kVoices[6] = {
    {"Judges have noted scores for all the contestants after the ramp walk.mp3", 8.01, false},
    {"First round of sports competition is finished now.mp3", 6.76, false},
    {"Wonderful!! All the contestants performed really well.mp3", 7.62, true},
    {"Oh..yummy!! All contestants have made mouthwatering dishes.mp3", 9.11, true},
    {"The Cycling competition is finished now.mp3", 8.33, true},
    {"Oh how romantic!! All the contestants proposed beautifully.mp3", 8.04, false},
};

// Contestants count from 1, so element 0 only fills the gap. The three starting totals differ, so
// that points credited to the wrong contestant show up.
constexpr int kEarlierTotals[4] = {0, 10, 20, 30};

// The board over a screen stand-in that counts the touches reaching it.
class ScoreBoard : public StageTest {
 protected:
  JudgeScoreView* showBoard() {
    engine::Scene* scene = engine::Scene::create();
    host_ = engine::Layer::create();
    scene->addChild(host_);
    host_->setScaleX(0.8f);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Returning true claims the touch, as a real screen's listener would; the count rises only for
    // touches that the board above lets through.
    listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
      ++screenTouches_;
      return true;
    };
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, host_);
    JudgeScoreView* board = JudgeScoreView::create();
    host_->addChild(board, 1000);
    ReplaceScene(scene);
    // Taken before the first step, so every expected time counts from the moment the scene was
    // replaced.
    built_ = h_.time();
    h_.step();
    return board;
  }

  // Columns 1 to 3 are the judges' scores and column 4 is the row's total; a cell reads empty
  // until its turn comes.
  static std::string text(const JudgeScoreView* board, int row, int column) {
    return board->getScoreLabel(row, column)->getString();
  }

  engine::Layer* host_ = nullptr;
  int screenTouches_ = 0;
  double built_ = 0;
};

using Case = std::tuple<int, bool, int>;  // board, isWin, the player's contestant

class ScoreBoardCourse : public ScoreBoard, public ::testing::WithParamInterface<Case> {};

TEST_P(ScoreBoardCourse, NineScoresThreeTotalsTheContestTotalsOnceAndTheWheelAtItsTime) {
  const auto [boardNumber, won, player] = GetParam();
  const BoardVoice& voice = kVoices[boardNumber - 1];
  WhichScoreBoard = boardNumber;
  isWin = won;
  WhichCharacter = player;
  is_Level = 1;
  // Both arrays start equal, so one expected value serves for both in the checks below.
  for (int k = 1; k <= 3; ++k) FinalTotalScore[k] = TotalScore[k] = kEarlierTotals[k];

  JudgeScoreView* board = showBoard();
  EXPECT_EQ(pictureOf(board->getTitle()), "Judge_Compition" + std::to_string(boardNumber) + ".png");
  EXPECT_EQ(h_.audio().music(), "4.Judges Score Screen of Cat walk_music.mp3");
  runTo(built_ + 0.55);
  EXPECT_NEAR(playedAt(voice.file), built_ + 0.5, 0.02);
  EXPECT_FLOAT_EQ(board->getInstructionLength(), static_cast<float>(voice.seconds));

  // The first score comes when the voice, started at 0.5 s, has run its length: for board 4 that
  // is 0.5 + 9.11 = 9.61 s after the build.
  const double t0 = built_ + 0.5 + voice.seconds;
  const bool generous = voice.generous && won;
  int totals[4] = {};
  for (int row = 1; row <= 3; ++row) {
    for (int column = 1; column <= 4; ++column) {
      // One cell a second, row by row: row 2, column 3 is due at t0 + 4 + 2 = t0 + 6. Each cell
      // must be empty 0.05 s before its time and filled 0.05 s after.
      double due = t0 + 4 * (row - 1) + (column - 1);
      runTo(due - 0.05);
      EXPECT_EQ(text(board, row, column), "") << "row " << row << " column " << column;
      // Taps on the board, in its middle and at the screen's level-exit corner, go nowhere.
      h_.tap({512, 384});
      h_.tap({10, 700});
      runTo(due + 0.05);
      // Must stop the test on failure, since std::stoi throws on an empty string.
      ASSERT_FALSE(text(board, row, column).empty()) << "row " << row << " column " << column;
      int value = std::stoi(text(board, row, column));
      if (column < 4) {
        bool high = generous && row == player;
        EXPECT_GE(value, high ? 8 : 5) << "row " << row << " column " << column;
        EXPECT_LE(value, 9);
        EXPECT_EQ(JudgeTotalScore[row][column], value);
        totals[row] += value;
      } else {
        EXPECT_EQ(value, totals[row]) << "row " << row;
        EXPECT_EQ(board->getRowTotal(row), totals[row]);
      }
      // The player's win is used up by his own generous row, and only there.
      bool winLeft = won && !(generous && (row > player || (row == player && column >= 3)));
      // With player 2 on a generous board, isWin holds through row 2, column 2 and is false from
      // column 3 on. On the other boards a win outlasts the whole scoring.
      EXPECT_EQ(isWin, winLeft) << "row " << row << " column " << column;
      // The contest totals rise once, with contestant 3's last score.
      bool added = row == 3 && column >= 3;
      // `totals` already holds the score just read, so the raised sums are expected at row 3,
      // column 3, before that row's total is shown.
      for (int k = 1; k <= 3; ++k) {
        int expected = kEarlierTotals[k] + (added ? totals[k] : 0);
        EXPECT_EQ(FinalTotalScore[k], expected) << k;
        EXPECT_EQ(TotalScore[k], expected) << k;
      }
    }
  }
  EXPECT_EQ(plays("number effect.mp3"), 9);
  EXPECT_EQ(plays("ToolApplyParticle.mp3"), 3);

  // The last total falls at t0 + 11, so the congratulation follows it by 0.2 s.
  runTo(t0 + 11.25);
  EXPECT_NEAR(playedAt("Congratulation.mp3"), t0 + 11.2, 0.03);
  runTo(t0 + 14.03);
  EXPECT_EQ(board->getChildByTag(555), nullptr);
  EXPECT_EQ(is_Level, 1);
  runTo(t0 + 14.13);
  auto* wheel = dynamic_cast<SpinTheWheel*>(board->getChildByTag(555));
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(wheel->getLocalZOrder(), 10000);
  EXPECT_FLOAT_EQ(wheel->getScaleX(), 0.8f);
  EXPECT_EQ(is_Level, 2);
  // Checked again once the wheel is open, to show that nothing was added a second time.
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(FinalTotalScore[k], kEarlierTotals[k] + totals[k]);
  EXPECT_EQ(screenTouches_, 0);
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  const auto [board, won, player] = info.param;
  return "Board" + std::to_string(board) + (won ? "Won" : "NotWon") + "Player" +
         std::to_string(player);
}

// Range leaves out its upper end: boards 1 to 6, both values of isWin and players 1 to 3 make 36
// cases.
INSTANTIATE_TEST_SUITE_P(Boards, ScoreBoardCourse,
                         ::testing::Combine(::testing::Range(1, 7), ::testing::Bool(),
                                            ::testing::Range(1, 4)),
                         CaseName);

// With no voice the instruction length is 0, so t0 is simply 0.5 s after the build: the first
// score is there by 0.55 s and the wheel by 14.6 s.
TEST_F(ScoreBoard, ABoardOutsideOneToSixReadsNothingAndScoresAtOnce) {
  for (int boardNumber : {0, 7}) {
    WhichScoreBoard = boardNumber;
    std::vector<std::string> screens;
    GoogleAnalytics::setScreenHook([&](const std::string& name) { screens.push_back(name); });
    engine::LogCapture log;
    JudgeScoreView* board = showBoard();
    EXPECT_EQ(screens.back(), "Mr.Zentavo Competition Mr.Quorvane Contest : JudgeScoreView");
    EXPECT_TRUE(log.contains("Judge_Compition" + std::to_string(boardNumber) + ".png"));
    runTo(built_ + 0.55);
    EXPECT_FLOAT_EQ(board->getInstructionLength(), 0.0f);
    EXPECT_FALSE(text(board, 1, 1).empty());
    // The fixture's record of sounds spans both passes of the loop, so a voice played for board 0
    // would also fail the pass for board 7.
    for (const BoardVoice& voice : kVoices) EXPECT_EQ(plays(voice.file), 0);
    runTo(built_ + 0.5 + 14.1);
    EXPECT_NE(board->getChildByTag(555), nullptr);
  }
}

}  // namespace
