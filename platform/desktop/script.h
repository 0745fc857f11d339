#pragma once
// Timed input for the desktop host: one event a line, "T kind args", T in simulated seconds and
// points in design units with the origin at the lower left.
//
//   T tap X Y | T down X Y | T move X Y | T up X Y | T drag X1 Y1 X2 Y2 D
//   T back | T background | T foreground | T screenshot FILE.png
//
// Blank lines and lines starting with '#' are ignored. Every event, a drag's end included, falls
// within the first kScriptHorizon seconds of a run; numbers are plain decimals and coordinates lie
// within kFarthestPoint of the origin. Scripts and players are plain objects: each is used on one
// thread at a time.

#include <optional>
#include <queue>
#include <string>
#include <vector>

#include "platform/engine/geometry.h"

namespace desktop {

/// The latest time a script may reach, in simulated seconds (an hour of play).
inline constexpr double kScriptHorizon = 3600.0;
/// The longest drag, in seconds.
inline constexpr double kLongestDrag = 600.0;
/// The farthest a script's point may lie from the origin on either axis, in design units.
inline constexpr double kFarthestPoint = 100000.0;
/// The largest script file read.
inline constexpr size_t kMaxScriptBytes = 4u << 20;

/// One input at one moment, and the line of the script that asked for it.
struct ScriptEvent {
  enum class Kind { Down, Move, Up, Back, Background, Foreground, Screenshot };
  double time = 0;
  Kind kind = Kind::Down;
  engine::Vec2 point;
  std::string file;
  int line = 0;
};

/// A parsed script: its lines as written, each a single event or a drag (played out as it plays).
class Script {
 public:
  /// One line of a script.
  struct Line {
    ScriptEvent event;  // a tap's down, a drag's down, or the line's only event
    bool tap = false;
    bool drag = false;
    engine::Vec2 to;      // a drag's end
    double duration = 0;  // a drag's length in seconds
  };

  /// The lines in the order written.
  const std::vector<Line>& lines() const { return lines_; }
  /// Whether the script has no line.
  bool empty() const { return lines_.empty(); }
  /// The time of the last event (a drag's up), 0 for an empty script.
  double endTime() const;
  /// Whether any line takes a screenshot.
  bool hasScreenshots() const;

 private:
  friend std::optional<Script> parseScript(const std::string& text, std::string& error);
  std::vector<Line> lines_;
};

/// Hands out a script's events in time order (ties in the order written): a tap is a down and an
/// up at one time, a drag a down, moves every 1/60 s along the line and a move and an up at T + D.
/// A drag's moves are made only as they come due, so memory stays proportional to the lines.
class ScriptPlayer {
 public:
  /// Plays `script`, which must outlive the player, from its start.
  explicit ScriptPlayer(const Script& script);
  /// The next event if it is due at `now` (within a microsecond), owned by the player until pop();
  /// else null.
  const ScriptEvent* peek(double now);
  /// Drops the event peek() answered.
  void pop();
  /// Whether every event was handed out.
  bool finished() const { return due_.empty(); }

 private:
  struct Cursor {
    double time;
    size_t line;
    int step;
    bool operator>(const Cursor& other) const;
  };
  ScriptEvent eventAt(const Cursor& cursor) const;
  // The cursor of `line`'s event number `step`, or none past its last.
  std::optional<Cursor> cursor(size_t line, int step) const;

  const Script& script_;
  std::priority_queue<Cursor, std::vector<Cursor>, std::greater<Cursor>> due_;
  ScriptEvent current_;
};

/// The script in `text`; on a bad line returns nothing and sets `error` to "line N: what is
/// wrong".
std::optional<Script> parseScript(const std::string& text, std::string& error);

/// Reads and parses the script file `path`; a file that cannot be read (or is a folder) is an
/// error too.
std::optional<Script> loadScript(const std::string& path, std::string& error);

}  // namespace desktop
