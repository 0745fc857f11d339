#pragma once
// Timed input for the desktop host: one event a line, "T kind args", T in simulated seconds and
// points in design units with the origin at the lower left.
//
//   T tap X Y | T down X Y | T move X Y | T up X Y | T drag X1 Y1 X2 Y2 D
//   T back | T background | T foreground | T screenshot FILE.png
//
// Blank lines and lines starting with '#' are ignored.

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/geometry.h"

namespace desktop {

struct ScriptEvent {
  enum class Kind { Down, Move, Up, Back, Background, Foreground, Screenshot };
  double time = 0;
  Kind kind = Kind::Down;
  engine::Vec2 point;
  std::string file;
  int line = 0;
};

/// The events of `text` in time order (ties keep their order): a tap is a down and an up at one
/// time, a drag a down, moves every 1/60 s along the line and an up at T + D (D at most 600 s).
/// On a bad line returns nothing and sets `error` to "line N: what is wrong".
std::optional<std::vector<ScriptEvent>> parseScript(const std::string& text, std::string& error);

/// Reads and parses the script file `path`; a file that cannot be read is an error too.
std::optional<std::vector<ScriptEvent>> loadScript(const std::string& path, std::string& error);

}  // namespace desktop
