/*
 * Counts down a pair of numbers owned by the caller; the label is made before a minute is taken,
 * so 3 and 1 show 03:00 and become 2 and 60.
 */
#include "game/stage/cooking_clock.h"

#include <cstdio>

std::string ClockLabel(int minutes, int seconds) {
  char text[16];
  std::snprintf(text, sizeof text, seconds >= 10 ? "0%d:%d" : "0%d:0%d", minutes, seconds);
  return text;
}

std::string TickClock(int& minutes, int& seconds, bool& timeUp) {
  --seconds;
  std::string label = ClockLabel(minutes, seconds);
  timeUp = false;
  if (seconds <= 0) {
    if (minutes != 0) {
      --minutes;
      seconds = 60;
    } else {
      timeUp = true;
    }
  }
  return label;
}
