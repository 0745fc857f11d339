/*
 * Turns a text and the length of its voice line into timed, growing prefixes of the text.
 */
#include "game/stage/typewriter.h"

#include <algorithm>

namespace {
// The text shows a little ahead of the voice.
constexpr float kLead = 0.25f;

bool ContinuesCharacter(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u;
}
}  // namespace

std::vector<TypedStep> TypewriterSteps(const std::string& text, float seconds, float start) {
  std::vector<size_t> cuts;
  for (size_t end = 1; end <= text.size(); ++end) {
    // "aé" has 3 bytes and gives the cuts 1 and 3.
    if (end == text.size() || !ContinuesCharacter(text[end])) cuts.push_back(end);
  }
  std::vector<TypedStep> steps;
  steps.reserve(cuts.size());
  const float step = cuts.empty() ? 0.0f : seconds / static_cast<float>(cuts.size());
  for (size_t i = 0; i < cuts.size(); ++i) {
    // Four characters over 2 s from 0 show at 0 (raised from -0.25), 0.25, 0.75 and 1.25 s.
    float at = start + static_cast<float>(i) * step - kLead;
    steps.push_back({text.substr(0, cuts[i]), std::max(0.0f, at)});
  }
  return steps;
}
