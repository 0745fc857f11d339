#pragma once
// The typed-out text of a talking panel: the text appears character by character, spread evenly
// over the voice line that reads it, so that the last character shows just before the line ends.

#include <string>
#include <vector>

/// One step of a typed text: the text shown from `at` seconds on.
struct TypedStep {
  std::string text;
  float at = 0;
};

/// The steps of `text` typed over a voice line of `seconds` that starts `start` seconds from now:
/// with n the number of UTF-8 characters, step i (from 1) shows the first i characters at
/// start + (i - 1) * seconds / n - 0.25 s, and never before 0. The text is only ever cut in front
/// of a byte that does not continue a character, so no step ends inside one. Empty for an empty
/// text.
std::vector<TypedStep> TypewriterSteps(const std::string& text, float seconds, float start);
