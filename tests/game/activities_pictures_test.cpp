// Level 8's screens drawn as a player sees them: the farm's sky shows through its background above
// the horizon and the meadow below it, the tools stand where they are hit, and the lesson's board
// holds its cards.

#include <gtest/gtest.h>

#include <cstdlib>

#include "game/activities/teacher_in_the_school.h"
#include "tests/game/activities_apple_fixture.h"
#include "tests/game/pixel_probes.h"

namespace {

class ActivityPictures : public AppleFarmTest {};

TEST_F(ActivityPictures, TheFarmsSkyShowsAboveTheHorizonAndTheMeadowBelowIt) {
  startFarm();
  h_.runFor(1.0);
  harness::Picture picture = h_.drawFrame();
  ASSERT_GT(picture.width, 0);
  // Between the windmill and the trees, above the fence and below the clouds: the sky picture's
  // own gradient, seen through the background.
  EXPECT_TRUE(Near(picture.at(at({640, 600})), {118, 186, 241}, 30));
  // Below the fence, clear of the field: the meadow's green.
  EXPECT_TRUE(Near(picture.at(at({150, 450})), {0x78, 0xb8, 0x4a}, 40));
  // The spade at home, just inside its blade corner: steel grey over the meadow.
  engine::Rect spade = farm_->getSpade()->getBoundingBox();
  EXPECT_TRUE(Near(picture.at(at({spade.minX() + 20, spade.minY() + 20})), {0xb8, 0xc0, 0xc8}, 40));
}

TEST_F(ActivityPictures, TheLessonShowsItsCardsOnTheBoard) {
  auto* lesson = open<TeacherInTheSchool>(&TeacherInTheSchool::createScene);
  ASSERT_NE(lesson, nullptr);
  skip(lesson->getIntroduction());
  h_.runFor(1.5);
  harness::Picture picture = h_.drawFrame();
  ASSERT_GT(picture.width, 0);
  // The board's green beside the cards, the letter card's cream inside its corner.
  EXPECT_TRUE(Near(picture.at(onWindow(lesson, {140, 600})), {0x34, 0x66, 0x40}, 40));
  engine::Rect card = lesson->getLetterCard()->getBoundingBox();
  EXPECT_TRUE(Near(picture.at(onWindow(lesson, {card.minX() + 22, card.maxY() - 22})),
                   {0xfd, 0xf6, 0xe0}, 40));
}

}  // namespace
