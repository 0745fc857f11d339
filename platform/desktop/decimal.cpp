/*
 * Checks the whole text by hand before any conversion, since strtod alone would accept more forms
 * and stop quietly at trailing characters.
 */
#include "platform/desktop/decimal.h"

#include <cstdlib>

namespace desktop {
namespace {
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
}  // namespace

bool parseDecimal(const std::string& text, double& out) {
  size_t at = text.starts_with('-') ? 1 : 0;
  size_t digits = at;
  while (digits < text.size() && isDigit(text[digits])) ++digits;
  // Refuses "", "-" and ".5": a digit must come before the point.
  if (digits == at) return false;
  if (digits < text.size()) {
    if (text[digits] != '.') return false;
    size_t fraction = digits + 1;
    size_t end = fraction;
    while (end < text.size() && isDigit(text[end])) ++end;
    if (end == fraction || end != text.size()) return false;
  }
  out = std::strtod(text.c_str(), nullptr);
  return true;
}

}  // namespace desktop
