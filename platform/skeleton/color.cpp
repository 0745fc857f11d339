/*
 * Turns hex colour text into channels, one pair of digits at a time.
 */
#include "platform/skeleton/color.h"

namespace skeleton {

namespace {
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool parseHexColor(std::string_view text, Color& out) {
  if (text.size() != 6 && text.size() != 8) return false;
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < text.size(); i += 2) {
    int high = hexDigit(text[i]), low = hexDigit(text[i + 1]);
    if (high < 0 || low < 0) return false;
    // For example, "80" gives 8 * 16 + 0 = 128, about 0.502.
    channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  // Written only once every pair has parsed, so refused text leaves `out` unchanged.
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

}  // namespace skeleton
