#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/desktop/script.h"
#include "platform/desktop/trace_writer.h"
#include "platform/engine/trace.h"

using desktop::parseScript;
using desktop::ScriptEvent;
using Kind = desktop::ScriptEvent::Kind;

namespace {

TEST(Script, ParsesEveryKindInTimeOrder) {
  std::string error;
  auto events = parseScript(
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
  EXPECT_EQ((*events)[0].line, 4);
  EXPECT_EQ(events->back().file, "shot.png");
}

TEST(Script, DragMovesAlongTheLineEveryFrame) {
  std::string error;
  auto events = parseScript("1 drag 0 0 60 30 0.5\n", error);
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
      {"1 drag 0 0 1 1 1e9\n", "line 1: drag wants X1 Y1 X2 Y2 D (0 <= D <= 600)"},
      {"1 back now\n", "line 1: back takes no arguments"},
      {"1 screenshot\n", "line 1: screenshot wants one FILE.png"},
      {"1 tap x 2\n", "line 1: tap wants X Y"},
      {"2\n", "line 1: missing event after the time"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parseScript(c.text, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
  std::string error;
  EXPECT_FALSE(desktop::loadScript("/nonexistent/script.txt", error));
  EXPECT_EQ(error, "cannot read script /nonexistent/script.txt");
}

TEST(TraceWriter, WritesOneTimedLinePerEvent) {
  std::string path =
      (std::filesystem::temp_directory_path() / ("zen_trace_" + std::to_string(getpid()))).string();
  double now = 1.5;
  {
    desktop::TraceWriter writer(path, [&] { return now; });
    ASSERT_TRUE(writer.isOpen());
    writer.install();
    engine::trace("scene", "MainScreen");
    now = 2.25;
    engine::trace("log", "two\nlines");
  }
  engine::trace("scene", "after");  // the writer is gone and uninstalled
  std::ifstream in(path);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "1.500 scene MainScreen\n2.250 log two lines\n");
  std::remove(path.c_str());
  EXPECT_FALSE(desktop::TraceWriter("/nonexistent/dir/trace.txt", nullptr).isOpen());
}

}  // namespace
