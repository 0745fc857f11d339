#pragma once
// The story cards that open a level's scene: for each card number, the picture, the paragraph,
// the voice lines read one after another and the start method its parent screen gets on close.

#include <string>
#include <vector>

struct VoiceLine {
  std::string file;
  float seconds = 0;
};

struct IntroductionCard {
  int number = 0;
  // Empty: the card shows no picture.
  std::string picture;
  std::string text;
  std::vector<VoiceLine> voice;
  // The card's voice time; the card starts to close 2.5 s after it.
  float total = 0;
};

/// The card of `number` (1 to 18), or null for any other number.
const IntroductionCard* FindIntroductionCard(int number);
