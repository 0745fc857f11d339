/*
 * Checks when reference-counted objects are destroyed, by counting live instances, and that
 * captured log lines hold the formatted text.
 */
#include "platform/engine/ref.h"

#include <gtest/gtest.h>

#include "platform/engine/log.h"

namespace {

struct Counted : engine::Ref {
  static inline int alive = 0;
  Counted() { ++alive; }
  ~Counted() override { --alive; }
  bool init(bool ok) { return ok; }
};

TEST(Ref, AutoreleasedObjectLivesUntilTheEndOfTheFrame) {
  Counted* object = engine::createAutoreleased<Counted>(true);
  ASSERT_NE(object, nullptr);
  engine::RefPtr<Counted> held(object);
  // Draining gives up the pool's reference, so the one in held is all that keeps the object alive
  // and the count is 1.
  engine::AutoreleasePool::drain();
  EXPECT_EQ(Counted::alive, 1);
  EXPECT_EQ(object->referenceCount(), 1u);
  held.reset();
  EXPECT_EQ(Counted::alive, 0);
}

TEST(Ref, FailedInitGivesNullAndFreesTheObject) {
  EXPECT_EQ(engine::createAutoreleased<Counted>(false), nullptr);
  EXPECT_EQ(Counted::alive, 0);
  EXPECT_EQ(engine::AutoreleasePool::size(), 0u);
}

TEST(Log, CaptureSeesFormattedLinesAndHostTextStaysText) {
  engine::LogCapture capture;
  engine::log("value %d", 42);
  // Passed as an argument, not as the format, the text keeps its percent signs unexpanded.
  engine::log("%s", "100% %s %n");
  ASSERT_EQ(capture.lines().size(), 2u);
  EXPECT_EQ(capture.lines()[0], "value 42");
  EXPECT_EQ(capture.lines()[1], "100% %s %n");
}

}  // namespace
