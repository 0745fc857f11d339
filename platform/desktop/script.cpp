#include "platform/desktop/script.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace desktop {
namespace {
constexpr double kDragStep = 1.0 / 60.0;
// A drag is a finger's move, not a run's length; the cap keeps a typo from making billions of
// moves.
constexpr double kLongestDrag = 600.0;

bool number(const std::string& word, double& out) {
  if (word.empty()) return false;
  char* end = nullptr;
  out = std::strtod(word.c_str(), &end);
  return end == word.c_str() + word.size() && std::isfinite(out);
}

// Parses `count` numbers from the rest of the line; false when there are more or fewer.
bool numbers(std::istringstream& in, size_t count, std::vector<double>& out) {
  out.clear();
  std::string word;
  while (in >> word) {
    double value = 0;
    if (!number(word, value)) return false;
    out.push_back(value);
  }
  return out.size() == count;
}
}  // namespace

std::optional<std::vector<ScriptEvent>> parseScript(const std::string& text, std::string& error) {
  std::vector<ScriptEvent> events;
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
    if (!number(timeWord, time) || time < 0) return fail("bad time '" + timeWord + "'");
    if (!(in >> kind)) return fail("missing event after the time");
    ScriptEvent event;
    event.time = time;
    event.line = number_;
    std::vector<double> args;
    if (kind == "tap" || kind == "down" || kind == "move" || kind == "up") {
      if (!numbers(in, 2, args)) return fail(kind + " wants X Y");
      event.point = {static_cast<float>(args[0]), static_cast<float>(args[1])};
      event.kind = kind == "move" ? Kind::Move : kind == "up" ? Kind::Up : Kind::Down;
      events.push_back(event);
      if (kind == "tap") {
        event.kind = Kind::Up;
        events.push_back(event);
      }
    } else if (kind == "drag") {
      if (!numbers(in, 5, args) || args[4] < 0 || args[4] > kLongestDrag) {
        return fail("drag wants X1 Y1 X2 Y2 D (0 <= D <= 600)");
      }
      engine::Vec2 from(static_cast<float>(args[0]), static_cast<float>(args[1]));
      engine::Vec2 to(static_cast<float>(args[2]), static_cast<float>(args[3]));
      double duration = args[4];
      event.kind = Kind::Down;
      event.point = from;
      events.push_back(event);
      int steps = static_cast<int>(std::floor(duration / kDragStep + 1e-9));
      for (int i = 1; i < steps; ++i) {
        float f = static_cast<float>(i * kDragStep / duration);
        event.kind = Kind::Move;
        event.time = time + i * kDragStep;
        event.point = from + (to - from) * f;
        events.push_back(event);
      }
      event.kind = Kind::Move;
      event.time = time + duration;
      event.point = to;
      events.push_back(event);
      event.kind = Kind::Up;
      events.push_back(event);
    } else if (kind == "back" || kind == "background" || kind == "foreground") {
      if (!numbers(in, 0, args)) return fail(kind + " takes no arguments");
      event.kind = kind == "back"         ? Kind::Back
                   : kind == "background" ? Kind::Background
                                          : Kind::Foreground;
      events.push_back(event);
    } else if (kind == "screenshot") {
      std::string extra;
      if (!(in >> event.file) || (in >> extra)) return fail("screenshot wants one FILE.png");
      event.kind = Kind::Screenshot;
      events.push_back(event);
    } else {
      return fail("unknown event '" + kind + "'");
    }
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
  return events;
}

std::optional<std::vector<ScriptEvent>> loadScript(const std::string& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot read script " + path;
    return std::nullopt;
  }
  std::ostringstream text;
  text << file.rdbuf();
  auto events = parseScript(text.str(), error);
  if (!events) error = path + ": " + error;
  return events;
}

}  // namespace desktop
