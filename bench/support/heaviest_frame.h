#pragma once
// The costliest frame seen so far: how long it took, when, and which screen was showing.

#include <string>

namespace bench {

struct HeaviestFrame {
  double seconds = 0;
  double at = 0;
  std::string showing;
  /// Keeps a frame of `frame` seconds, drawn at game time `time`, when it is the costliest yet.
  void add(double frame, double time);
};

}  // namespace bench
