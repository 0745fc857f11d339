#pragma once
// A colour with red, green, blue and alpha channels from 0 to 1: a plain value, and a pure parser
// that any thread may call.

#include <string_view>

namespace skeleton {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  friend bool operator==(const Color&, const Color&) = default;
};

/// Parses "RRGGBBAA" or "RRGGBB" hex text (alpha 1 when absent) into `out`; false when malformed.
bool parseHexColor(std::string_view text, Color& out);

}  // namespace skeleton
