/*
 * Counts seconds from one fixed steady-clock moment, so now() and sleepUntil() share the same
 * zero, and hands out that clock unless a replacement is installed.
 */
#include "platform/desktop/frame_clock.h"

#include <chrono>
#include <thread>

namespace desktop {
namespace {
class SteadyFrameClock : public FrameClock {
 public:
  double now() override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }
  void sleepUntil(double seconds) override {
    std::this_thread::sleep_until(start_ +
                                  std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                      std::chrono::duration<double>(seconds)));
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

FrameClock* installed = nullptr;
}  // namespace

FrameClock& frameClock() {
  static SteadyFrameClock steady;
  // Chosen anew on each call: a reference taken before setFrameClock stays with the earlier clock.
  return installed ? *installed : steady;
}

void setFrameClock(FrameClock* clock) {
  installed = clock;
}

}  // namespace desktop
