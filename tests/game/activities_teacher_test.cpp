// The alphabet lesson: card 16, the letters A to Z stepped with next and previous (each greyed at
// its end), the 1.5 s lock after a change, and the stars at 5 s and the prize wheel at 7 s after Z.

#include "game/activities/teacher_in_the_school.h"

#include <gtest/gtest.h>

#include <string>

#include "game/foundation/game_state.h"
#include "game/shell/spin_the_wheel.h"
#include "platform/skeleton/skeleton_animation.h"
#include "tests/game/activities_fixture.h"

namespace {

// The tests drive the lesson as a player would, by tapping its buttons and letting simulated time
// pass, then read back the current letter, the cards, the buttons' opacity and the sounds logged.
// Order matters: the card must be skipped before the buttons teach, and each tap must wait out the
// lock left by the change before it. Counts of sounds run over the whole test, so a test that
// cares about new taps takes a count first and compares against it.
class TeacherTest : public ActivitiesTest {
 protected:
  void openLesson() {
    lesson_ = open<TeacherInTheSchool>(&TeacherInTheSchool::createScene);
    ASSERT_NE(lesson_, nullptr);
  }
  void startLesson() {
    openLesson();
    skip(lesson_->getIntroduction());
  }
  static std::string voice(int letter) { return "Alphabet_" + std::to_string(letter) + ".mp3"; }
  // Letters count from 1, so letter 2 gives 'A' + 2 - 1, which is B, and the prefix "TIS_" makes
  // "TIS_B.png".
  static std::string card(const char* prefix, int letter) {
    return std::string(prefix) + static_cast<char>('A' + letter - 1) + ".png";
  }
  // The wait of 1.55 s outlasts the 1.5 s lock, so calls can follow one another and each tap
  // counts.
  void next() {
    tapNode(lesson_->getNextButton());
    h_.runFor(1.55);
  }
  // Null until a wheel hangs under the lesson with tag 555, which lets the tests check both its
  // absence and its arrival.
  SpinTheWheel* wheel() const { return dynamic_cast<SpinTheWheel*>(lesson_->getChildByTag(555)); }

  TeacherInTheSchool* lesson_ = nullptr;
};

TEST_F(TeacherTest, TheLessonWaitsUnderCardSixteenAndStartsOnA) {
  openLesson();
  EXPECT_EQ(WhichIntroduction, 16);
  EXPECT_EQ(h_.audio().music(), "2.Teacher In the School.mp3");
  EXPECT_NE(lesson_->getChildByTag(2000), nullptr);
  EXPECT_FLOAT_EQ(lesson_->getLetterCard()->getScale(), 0.0f);
  EXPECT_EQ(effectPlays(voice(1)), 0);
  skip(lesson_->getIntroduction());
  int taps = effectPlays("Other button.mp3");  // the card's Skip
  EXPECT_EQ(effectPlays(voice(1)), 1);
  EXPECT_EQ(lesson_->getLetter(), 1);
  EXPECT_EQ(lesson_->getPreviousButton()->getOpacity(), TeacherInTheSchool::kGreyed);
  h_.runFor(1.35);
  EXPECT_TRUE(shows(lesson_->getLetterCard(), "TIS_A.png"));
  EXPECT_TRUE(shows(lesson_->getPictureCard(), "TIS_Thumb_A.png"));
  EXPECT_FLOAT_EQ(lesson_->getLetterCard()->getScale(), 1.0f);
  EXPECT_EQ(effectPlays("ToolApplyParticle.mp3"), 1);
  // A greyed previous button does nothing.
  tapNode(lesson_->getPreviousButton());
  EXPECT_EQ(lesson_->getLetter(), 1);
  EXPECT_EQ(effectPlays("Other button.mp3"), taps);
}

TEST_F(TeacherTest, NextStepsFromAToZTeachingEveryLetterOnce) {
  startLesson();
  int taps = effectPlays("Other button.mp3");
  for (int letter = 2; letter <= TeacherInTheSchool::kLetters; ++letter) {
    SCOPED_TRACE(letter);
    next();
    EXPECT_EQ(lesson_->getLetter(), letter);
    EXPECT_EQ(effectPlays(voice(letter)), 1);
    EXPECT_TRUE(shows(lesson_->getLetterCard(), card("TIS_", letter)));
    EXPECT_TRUE(shows(lesson_->getPictureCard(), card("TIS_Thumb_", letter)));
    EXPECT_EQ(lesson_->getPreviousButton()->getOpacity(), 255);
    EXPECT_EQ(lesson_->getNextButton()->getOpacity(),
              letter < TeacherInTheSchool::kLetters ? 255 : TeacherInTheSchool::kGreyed);
  }
  // From A to Z there are 25 steps, each sounding the button once.
  EXPECT_EQ(effectPlays("Other button.mp3"), taps + 25);
  expectNothingMissing();
}

TEST_F(TeacherTest, ATapWithinASecondAndAHalfOfTheLastIsIgnored) {
  startLesson();
  tapNode(lesson_->getNextButton());
  EXPECT_EQ(lesson_->getLetter(), 2);
  h_.runFor(1.4);
  tapNode(lesson_->getNextButton());
  EXPECT_EQ(lesson_->getLetter(), 2);
  // This makes 1.55 s since the tap that counted. The ignored tap at 1.4 s must not start the lock
  // afresh, or the next tap would be refused too.
  h_.runFor(0.15);
  tapNode(lesson_->getNextButton());
  EXPECT_EQ(lesson_->getLetter(), 3);
  // Every change silences the playing voice before the new one starts.
  const auto& events = h_.audio().events();
  ASSERT_GE(events.size(), 3u);
  bool stoppedBeforeVoice = false;
  // The scan ends at the voice of letter 3, so a stop logged after it cannot satisfy the check.
  for (size_t i = 0; i + 1 < events.size(); ++i) {
    if (events[i].kind == "stop-all") stoppedBeforeVoice = true;
    if (events[i].kind == "play" && events[i].file == voice(3)) break;
  }
  EXPECT_TRUE(stoppedBeforeVoice);
}

TEST_F(TeacherTest, PreviousGoesBackAndGreysAtA) {
  startLesson();
  next();
  next();
  tapNode(lesson_->getPreviousButton());
  EXPECT_EQ(lesson_->getLetter(), 2);
  // Once on the way up and once on coming back: a letter returned to is spoken again.
  EXPECT_EQ(effectPlays(voice(2)), 2);
  EXPECT_EQ(lesson_->getPreviousButton()->getOpacity(), 255);
  h_.runFor(1.55);
  tapNode(lesson_->getPreviousButton());
  EXPECT_EQ(lesson_->getLetter(), 1);
  EXPECT_EQ(lesson_->getPreviousButton()->getOpacity(), TeacherInTheSchool::kGreyed);
  EXPECT_EQ(lesson_->getNextButton()->getOpacity(), 255);
  EXPECT_EQ(effectPlays(voice(1)), 2);
}

TEST_F(TeacherTest, ZBringsTheStarsAtFiveSecondsAndThePrizeWheelAtSeven) {
  startLesson();
  // Starting values that differ from those expected later, so that the wheel's arrival shows as 7
  // turning to 8 and 4 turning to 0.
  is_Level = 7;
  WhichSubLevel[3] = 4;
  // The loop stops on Y. The tap to Z is made directly, because next() would let 1.55 s pass
  // before the time could be noted.
  for (int letter = 2; letter < TeacherInTheSchool::kLetters; ++letter) next();
  tapNode(lesson_->getNextButton());
  double z = h_.time();
  EXPECT_EQ(lesson_->getLetter(), 26);
  EXPECT_EQ(effectPlays(voice(26)), 1);
  // Touch stays off: neither button can change the letter before the wheel comes.
  h_.runUntil(z + 3.0);
  // By 3 s the usual 1.5 s lock would have run out, so a refused tap here shows that Z holds touch
  // off for longer.
  tapNode(lesson_->getPreviousButton());
  EXPECT_EQ(lesson_->getLetter(), 26);
  // Checks 0.05 s either side pin the moment: no star sound at 4.95 s, one at 5.05 s. The wheel is
  // bracketed the same way around 7 s.
  h_.runUntil(z + TeacherInTheSchool::kStarsAfter - 0.05);
  EXPECT_EQ(effectPlays("PARTICLE.mp3"), 0);
  h_.runUntil(z + TeacherInTheSchool::kStarsAfter + 0.05);
  EXPECT_EQ(effectPlays("PARTICLE.mp3"), 1);
  h_.runUntil(z + TeacherInTheSchool::kWheelAfter - 0.05);
  EXPECT_EQ(wheel(), nullptr);
  EXPECT_EQ(WhichSubLevel[3], 4);
  h_.runUntil(z + TeacherInTheSchool::kWheelAfter + 0.05);
  ASSERT_NE(wheel(), nullptr);
  EXPECT_EQ(wheel()->getLocalZOrder(), 10000);
  EXPECT_FLOAT_EQ(wheel()->getScaleX(), 0.8f);
  EXPECT_EQ(WhichSubLevel[3], 0);
  EXPECT_EQ(is_Level, 8);
  EXPECT_FALSE(lesson_->isTouchEnabled());
}

TEST_F(TeacherTest, TheTeacherMovesAsThePlayersContestant) {
  for (int contestant = 1; contestant <= 3; ++contestant) {
    SCOPED_TRACE(contestant);
    WhichCharacter = contestant;
    startLesson();
    std::string prefix = std::to_string(contestant) + "_";
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the name begins with the prefix.
    for (const std::string& move : lesson_->getIdleList()) EXPECT_EQ(move.rfind(prefix, 0), 0u);
    h_.runFor(0.6);
    EXPECT_EQ(lesson_->getTeacher()->getCurrent(1)->name(), prefix + "Teaching_3");
    // When the teaching move runs dry, idle moves are queued behind it.
    EXPECT_TRUE(lesson_->getTeacher()->getCurrent(1)->hasNext());
    h_.runFor(6.0);
    const skeleton::TrackEntry* current = lesson_->getTeacher()->getCurrent(1);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->name().rfind(prefix, 0), 0u);
  }
  // The log covers all three rounds, so an animation reported unknown for one contestant fails
  // here.
  expectNothingMissing();
}

}  // namespace
