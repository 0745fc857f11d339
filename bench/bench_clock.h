#pragma once
// Side-by-side timing for the ratio benchmarks: the best of several rounds of each contender,
// alone or taking turns.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

namespace bench {

/// Seconds taken by one run of `work`.
inline double secondsFor(const std::function<void()>& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  return took.count();
}

/// Seconds taken by the fastest of `rounds` runs of `work`.
inline double bestOf(int rounds, const std::function<void()>& work) {
  double best = 1e30;
  for (int i = 0; i < rounds; ++i) best = std::min(best, secondsFor(work));
  return best;
}

/// The best of `rounds` runs of each contender, taking turns so that both see the same machine.
struct Pair {
  double ours;
  double reference;
};
inline Pair interleaved(int rounds, const std::function<void()>& ours,
                        const std::function<void()>& reference) {
  Pair best{1e30, 1e30};
  for (int i = 0; i < rounds; ++i) {
    best.ours = std::min(best.ours, secondsFor(ours));
    best.reference = std::min(best.reference, secondsFor(reference));
  }
  return best;
}

/// Prints "ratio NAME VALUE" for ours against the reference, measured in one run, followed by
/// `note` in brackets when there is one.
inline void printRatio(const char* name, double ours, double reference,
                       const std::string& note = "") {
  std::printf("ratio %s %.4g%s\n", name, reference > 0 ? ours / reference : 0.0,
              note.empty() ? "" : (" (" + note + ")").c_str());
}

}  // namespace bench
