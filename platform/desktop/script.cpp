/*
 * Turns script text into checked lines and plays them back as timed input events. Parsing rejects
 * a bad line before any playing starts, so the player expands lines without checking them again.
 * The player keeps one cursor for each unfinished line in a heap with the earliest on top: peek()
 * builds the event under the top cursor, and pop() swaps that cursor for the line's next step. The
 * same step numbering drives both a cursor's time and its event, so those two must change
 * together.
 */
#include "platform/desktop/script.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/desktop/decimal.h"
#include "platform/engine/files.h"

namespace desktop {
namespace {
constexpr double kDragStep = 1.0 / 60.0;

// Parses `count` numbers from the rest of the line; false when there are more or fewer.
bool numbers(std::istringstream& in, size_t count, std::vector<double>& out,
             std::vector<std::string>& words) {
  out.clear();
  words.clear();
  std::string word;
  while (in >> word) {
    double value = 0;
    // A word that is no decimal fails the whole line, so a remark after the numbers is refused
    // too. On failure the outputs may be partly filled.
    if (!parseDecimal(word, value)) return false;
    out.push_back(value);
    words.push_back(word);
  }
  return out.size() == count;
}

// The moves between a drag's down and its final move.
int innerMoves(const Script::Line& line) {
  // The small addition keeps a whole number of steps from rounding down. The last step is left to
  // the final move: 0.1 s gives 6 steps and 5 inner moves, and a duration of 0 gives none.
  int steps = static_cast<int>(std::floor(line.duration / kDragStep + 1e-9));
  return std::max(steps - 1, 0);
}
}  // namespace

double Script::endTime() const {
  double end = 0;
  // Lines may be written in any time order, so the last line need not end last.
  for (const Line& line : lines_) end = std::max(end, line.event.time + line.duration);
  return end;
}

bool Script::hasScreenshots() const {
  return std::any_of(lines_.begin(), lines_.end(), [](const Line& line) {
    return line.event.kind == ScriptEvent::Kind::Screenshot;
  });
}

bool ScriptPlayer::Cursor::operator>(const Cursor& other) const {
  if (time != other.time) return time > other.time;
  if (line != other.line) return line > other.line;
  return step > other.step;
}

ScriptPlayer::ScriptPlayer(const Script& script) : script_(script) {
  // Step 0 exists for every line, so the cursor is never empty here.
  for (size_t i = 0; i < script.lines().size(); ++i) due_.push(*cursor(i, 0));
}

std::optional<ScriptPlayer::Cursor> ScriptPlayer::cursor(size_t index, int step) const {
  const Script::Line& line = script_.lines()[index];
  // A drag's steps are 0 for the down, 1 to n for the inner moves, n + 1 for the final move and n
  // + 2 for the up. With 5 inner moves the last step is 7.
  int last = line.drag ? innerMoves(line) + 2 : line.tap ? 1 : 0;
  if (step > last) return std::nullopt;
  double time = line.event.time;
  if (line.drag && step > 0) {
    // Multiplying from the start keeps rounding errors from adding up over a long drag.
    time += step <= innerMoves(line) ? step * kDragStep : line.duration;
  }
  return Cursor{time, index, step};
}

ScriptEvent ScriptPlayer::eventAt(const Cursor& at) const {
  const Script::Line& line = script_.lines()[at.line];
  ScriptEvent event = line.event;
  event.time = at.time;
  if (at.step == 0) return event;
  using Kind = ScriptEvent::Kind;
  if (line.tap) {
    event.kind = Kind::Up;
    return event;
  }
  int inner = innerMoves(line);
  event.kind = at.step <= inner + 1 ? Kind::Move : Kind::Up;
  if (at.step <= inner) {
    // Inner moves exist only when the duration spans at least two steps, so this never divides by
    // zero. Step 3 of a 0.1 s drag gives 0.5, the halfway point.
    float f = static_cast<float>(at.step * kDragStep / line.duration);
    event.point = line.event.point + (line.to - line.event.point) * f;
  } else {
    event.point = line.to;
  }
  return event;
}

const ScriptEvent* ScriptPlayer::peek(double now) {
  if (due_.empty() || due_.top().time > now + 1e-6) return nullptr;
  // Each call rebuilds the event in the same place, so a pointer from an earlier peek() sees the
  // new one.
  current_ = eventAt(due_.top());
  return &current_;
}

void ScriptPlayer::pop() {
  if (due_.empty()) return;
  // Copied because the heap's top is gone after the pop. The next step is never earlier than this
  // one, so time order holds, and a tap's up still precedes later lines due at the same time.
  Cursor done = due_.top();
  due_.pop();
  if (auto next = cursor(done.line, done.step + 1)) due_.push(*next);
}

std::optional<Script> parseScript(const std::string& text, std::string& error) {
  Script script;
  std::istringstream lines(text);
  std::string line;
  int number_ = 0;
  using Kind = ScriptEvent::Kind;
  while (std::getline(lines, line)) {
    ++number_;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream in(line);
    std::string timeWord, kind;
    if (!(in >> timeWord) || timeWord[0] == '#') continue;
    auto fail = [&](const std::string& what) {
      error = "line " + std::to_string(number_) + ": " + what;
      return std::nullopt;
    };
    double time = 0;
    if (!parseDecimal(timeWord, time) || time < 0) return fail("bad time '" + timeWord + "'");
    const std::string horizon = "is past the script's horizon of " +
                                std::to_string(static_cast<int>(kScriptHorizon)) + " s";
    if (time > kScriptHorizon) return fail("time " + timeWord + " " + horizon);
    if (!(in >> kind)) return fail("missing event after the time");
    Script::Line entry;
    ScriptEvent& event = entry.event;
    event.time = time;
    event.line = number_;
    std::vector<double> args;
    std::vector<std::string> words;
    // A point far off the screen is a typing mistake, and would overflow once scaled.
    auto outOfRange = [&]() -> std::optional<std::string> {
      for (size_t i = 0; i < args.size(); ++i) {
        // Only the first four numbers are coordinates; a drag's fifth is its duration, which has
        // its own limit.
        if (i < 4 && std::abs(args[i]) > kFarthestPoint) return words[i];
      }
      return std::nullopt;
    };
    const std::string farthest = std::to_string(static_cast<int>(kFarthestPoint));
    if (kind == "tap" || kind == "down" || kind == "move" || kind == "up") {
      if (!numbers(in, 2, args, words)) return fail(kind + " wants X Y");
      if (auto bad = outOfRange()) return fail("coordinate " + *bad + " is beyond " + farthest);
      event.point = {static_cast<float>(args[0]), static_cast<float>(args[1])};
      event.kind = kind == "move" ? Kind::Move : kind == "up" ? Kind::Up : Kind::Down;
      entry.tap = kind == "tap";
    } else if (kind == "drag") {
      // The count is checked first, so the fifth number is read only when it exists.
      if (!numbers(in, 5, args, words) || args[4] < 0 || args[4] > kLongestDrag) {
        return fail("drag wants X1 Y1 X2 Y2 D (0 <= D <= 600)");
      }
      if (auto bad = outOfRange()) return fail("coordinate " + *bad + " is beyond " + farthest);
      // Both values can be within their limits while the sum is not: 3500 + 200 passes 3600.
      if (time + args[4] > kScriptHorizon) return fail("the drag's end " + horizon);
      event.kind = Kind::Down;
      event.point = {static_cast<float>(args[0]), static_cast<float>(args[1])};
      entry.drag = true;
      entry.to = {static_cast<float>(args[2]), static_cast<float>(args[3])};
      entry.duration = args[4];
    } else if (kind == "back" || kind == "background" || kind == "foreground") {
      if (!numbers(in, 0, args, words)) return fail(kind + " takes no arguments");
      event.kind = kind == "back"         ? Kind::Back
                   : kind == "background" ? Kind::Background
                                          : Kind::Foreground;
    } else if (kind == "screenshot") {
      std::string extra;
      // The name is a single word, so a file name with blanks is refused.
      if (!(in >> event.file) || (in >> extra)) return fail("screenshot wants one FILE.png");
      event.kind = Kind::Screenshot;
    } else {
      return fail("unknown event '" + kind + "'");
    }
    script.lines_.push_back(std::move(entry));
  }
  return script;
}

std::optional<Script> loadScript(const std::string& path, std::string& error) {
  std::string why;
  std::optional<std::string> text = engine::readRegularFile(path, kMaxScriptBytes, why);
  if (!text) {
    error = "cannot read script " + path + ": " + why;
    return std::nullopt;
  }
  auto script = parseScript(*text, error);
  if (!script) error = path + ": " + error;
  return script;
}

}  // namespace desktop
