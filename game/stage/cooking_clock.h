#pragma once
// The cooking competition's clock: minutes and seconds counted down one second a tick, and the
// label each tick shows.

#include <string>

/// The clock's reading as the label shows it: "0M:SS".
std::string ClockLabel(int minutes, int seconds);

/// One tick of the clock at `minutes` and `seconds` (1 to 60): the seconds drop by one and the
/// answer is the label of the new reading; at 0 seconds a minute is taken and the seconds are
/// 60 again, unless no minute is left: `timeUp` is then set. From 3 and 60 the label reads 03:59
/// after the first tick and 00:00 after the 240th, which is time up.
std::string TickClock(int& minutes, int& seconds, bool& timeUp);
