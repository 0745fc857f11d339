/*
 * Plays input scripts and trace files through their real readers and writers. The script tests
 * parse text and run the result through a ScriptPlayer, so most of them judge the events a run
 * would get and not the parsed lines. Failures are compared with the whole error text, line number
 * included. The trace tests install a TraceWriter, send events through engine::trace and read the
 * file back once the writer is gone.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/desktop/script.h"
#include "platform/desktop/trace_writer.h"
#include "platform/engine/trace.h"

using desktop::parseScript;
using desktop::ScriptEvent;
using Kind = desktop::ScriptEvent::Kind;

namespace {

// Every event of `script`, as a run that lasts past its end would play them.
std::vector<ScriptEvent> played(const desktop::Script& script) {
  std::vector<ScriptEvent> events;
  // peek(t) gives the next event due by t, or null when there is none. 1e300 is later than any
  // script can reach, so the loop ends only when the script runs out. The event is copied before
  // pop() moves the player on.
  desktop::ScriptPlayer player(script);
  while (const ScriptEvent* event = player.peek(1e300)) {
    events.push_back(*event);
    player.pop();
  }
  return events;
}

// On a bad script the result is empty and `error` holds the reason, which the callers print when
// their assertion fails.
std::optional<std::vector<ScriptEvent>> parsed(const std::string& text, std::string& error) {
  auto script = parseScript(text, error);
  if (!script) return std::nullopt;
  return played(*script);
}

// The lines are out of order on purpose: "2 back" is written first and plays sixth. The tap
// becomes a down and an up at the same time, so eight event lines give nine events. One line ends
// in \r\n, which must not end up in its last argument.
TEST(Script, ParsesEveryKindInTimeOrder) {
  std::string error;
  auto events = parsed(
      "# a comment\n"
      "\n"
      "2 back\n"
      "0.5 tap 100 200\n"
      "1 down 1 2\r\n"
      "1 move 3 4\n"
      "1.5 up 5 6\n"
      "3 background\n"
      "3.5 foreground\n"
      "4 screenshot shot.png\n",
      error);
  ASSERT_TRUE(events) << error;
  std::vector<std::pair<double, Kind>> seen;
  for (const ScriptEvent& e : *events) seen.emplace_back(e.time, e.kind);
  std::vector<std::pair<double, Kind>> expected{
      {0.5, Kind::Down},     {0.5, Kind::Up},         {1, Kind::Down},
      {1, Kind::Move},       {1.5, Kind::Up},         {2, Kind::Back},
      {3, Kind::Background}, {3.5, Kind::Foreground}, {4, Kind::Screenshot}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ((*events)[0].point, engine::Vec2(100, 200));
  // Comments and blank lines count too: the tap stands on the fourth line of the text.
  EXPECT_EQ((*events)[0].line, 4);
  EXPECT_EQ(events->back().file, "shot.png");
}

// A drag is a down, a move for each frame at 60 frames a second, and an up. Half a second makes 30
// frames, so event 15 is the move at 1 + 15/60 = 1.25 s, halfway along the line at (30, 15).
TEST(Script, DragMovesAlongTheLineEveryFrame) {
  std::string error;
  auto events = parsed("1 drag 0 0 60 30 0.5\n", error);
  ASSERT_TRUE(events) << error;
  ASSERT_GE(events->size(), 30u);
  EXPECT_EQ(events->front().kind, Kind::Down);
  EXPECT_EQ(events->front().point, engine::Vec2(0, 0));
  const ScriptEvent& middle = (*events)[15];
  EXPECT_EQ(middle.kind, Kind::Move);
  EXPECT_NEAR(middle.time, 1.25, 1e-9);
  EXPECT_NEAR(middle.point.x, 30, 1e-3);
  EXPECT_NEAR(middle.point.y, 15, 1e-3);
  EXPECT_EQ(events->back().kind, Kind::Up);
  EXPECT_DOUBLE_EQ(events->back().time, 1.5);
  EXPECT_EQ(events->back().point, engine::Vec2(60, 30));
  for (size_t i = 1; i < events->size(); ++i) {
    EXPECT_LE((*events)[i - 1].time, (*events)[i].time);
  }
}

TEST(Script, EventsAtOneTimeKeepTheOrderTheyAreWritten) {
  std::string error;
  auto events = parsed("0.05 tap 1 1\n0 drag 0 0 6 0 0.05\n0.05 back\n", error);
  ASSERT_TRUE(events) << error;
  std::vector<std::pair<Kind, int>> seen;
  for (const ScriptEvent& e : *events) seen.emplace_back(e.kind, e.line);
  std::vector<std::pair<Kind, int>> expected{{Kind::Down, 2}, {Kind::Move, 2}, {Kind::Move, 2},
                                             {Kind::Down, 1}, {Kind::Up, 1},   {Kind::Move, 2},
                                             {Kind::Up, 2},   {Kind::Back, 3}};
  EXPECT_EQ(seen, expected);
}

TEST(Script, LongDragsAreMadeAsTheyPlayNotUpFront) {
  // 200 ten-minute drags would be 7.2 million moves made up front.
  std::string text;
  for (int i = 0; i < 200; ++i) text += std::to_string(i) + " drag 10 10 900 700 600\n";
  std::string error;
  auto script = parseScript(text, error);
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->lines().size(), 200u);
  // The last drag starts at 199 s and lasts 600 s. The end is known without making any of the
  // moves.
  EXPECT_DOUBLE_EQ(script->endTime(), 199 + 600.0);

  // In the first second only the first drag has begun: its down and a move every frame.
  desktop::ScriptPlayer player(*script);
  int downs = 0, moves = 0;
  // The last peek is at 59/60 s, just short of the second drag's start at 1 s. Frame 0 gives the
  // down and frames 1 to 59 give one move each.
  for (int frame = 0; frame < 60; ++frame) {
    while (const ScriptEvent* event = player.peek(frame / 60.0)) {
      downs += event->kind == Kind::Down;
      moves += event->kind == Kind::Move;
      player.pop();
    }
  }
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(moves, 59);
  EXPECT_FALSE(player.finished());
}

TEST(Script, BadLinesAreReportedWithTheirNumber) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"1 tap 10\n", "line 1: tap wants X Y"},
      {"0 back\nsoon tap 1 2\n", "line 2: bad time 'soon'"},
      {"-1 back\n", "line 1: bad time '-1'"},
      {"1 jump 1 2\n", "line 1: unknown event 'jump'"},
      {"\n\n1 drag 0 0 1 1 -2\n", "line 3: drag wants X1 Y1 X2 Y2 D (0 <= D <= 600)"},
      {"1 drag 0 0 1 1 1000\n", "line 1: drag wants X1 Y1 X2 Y2 D (0 <= D <= 600)"},
      {"1 back now\n", "line 1: back takes no arguments"},
      {"1 screenshot\n", "line 1: screenshot wants one FILE.png"},
      {"1 tap x 2\n", "line 1: tap wants X Y"},
      {"2\n", "line 1: missing event after the time"},
      // A run would never reach these.
      {"3601 back\n", "line 1: time 3601 is past the script's horizon of 3600 s"},
      {"3599 drag 0 0 1 1 2\n", "line 1: the drag's end is past the script's horizon of 3600 s"},
      // Points far off the screen, which would overflow once scaled to the frame.
      {"1 tap 340000000000000000000000000000000000000 5\n",
       "line 1: coordinate 340000000000000000000000000000000000000 is beyond 100000"},
      {"1 drag 0 0 -100000.5 1 1\n", "line 1: coordinate -100000.5 is beyond 100000"},
      // Only plain decimals: no exponent, hexadecimal, sign of plus, "inf" or "nan".
      {"1 tap 3.4e38 5\n", "line 1: tap wants X Y"},
      {"0x10 back\n", "line 1: bad time '0x10'"},
      {"1 tap +5 5\n", "line 1: tap wants X Y"},
      {"1 tap 5. 5\n", "line 1: tap wants X Y"},
      {"1 down nan 5\n", "line 1: down wants X Y"},
      {"1 move 5 inf\n", "line 1: move wants X Y"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parseScript(c.text, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
  std::string error;
  EXPECT_FALSE(desktop::loadScript("/nonexistent/script.txt", error));
  EXPECT_EQ(error, "cannot read script /nonexistent/script.txt: No such file or directory");
  // A folder opens as a stream of nothing: it is not an empty script.
  std::string folder = std::filesystem::temp_directory_path().string();
  EXPECT_FALSE(desktop::loadScript(folder, error));
  EXPECT_EQ(error, "cannot read script " + folder + ": not a regular file");
}

TEST(TraceWriter, WritesOneTimedLinePerEvent) {
  std::string path =
      (std::filesystem::temp_directory_path() / ("zen_trace_" + std::to_string(getpid()))).string();
  double now = 1.5;
  {
    // The clock reads `now` by reference, so setting `now` below moves the time of the next line.
    desktop::TraceWriter writer(path, [&] { return now; });
    ASSERT_TRUE(writer.isOpen());
    writer.install();
    engine::trace("scene", "MainScreen");
    now = 2.25;
    // The line break inside the text is written as a space, so that one event stays one line.
    engine::trace("log", "two\nlines");
  }
  engine::trace("scene", "after");  // the writer is gone and uninstalled
  // The block above has to end before this: the file is read once the writer has been destroyed.
  std::ifstream in(path);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "1.500 scene MainScreen\n2.250 log two lines\n");
  std::remove(path.c_str());
  EXPECT_FALSE(desktop::TraceWriter("/nonexistent/dir/trace.txt", nullptr).isOpen());
}

TEST(TraceWriter, AFailedWriteIsReported) {
  // /dev/full opens like any file but refuses every write with ENOSPC, as a full disk would.
  desktop::TraceWriter writer("/dev/full", nullptr);
  ASSERT_TRUE(writer.isOpen());
  EXPECT_FALSE(writer.failed());
  writer.write("scene", "MainScreen");
  // A line still waiting in a buffer would not have failed yet, so this also holds write() to
  // sending its line out at once.
  EXPECT_TRUE(writer.failed());
  EXPECT_EQ(writer.error(), std::strerror(ENOSPC));
}

}  // namespace
