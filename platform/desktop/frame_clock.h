#pragma once
// The wall clock that a window's frame loop reads and waits on: the steady clock, or a test's own
// so that no test sleeps. Read and set on the host's main thread.

namespace desktop {

class FrameClock {
 public:
  virtual ~FrameClock() = default;
  /// Seconds since a fixed moment; never goes back.
  virtual double now() = 0;
  /// Returns once now() has reached `seconds` (at once when it has already).
  virtual void sleepUntil(double seconds) = 0;
};

/// The most one frame in a window advances the game by, so that after a stall the game goes on
/// rather than jumping ahead.
inline constexpr double kLongestFrameStep = 0.25;

/// The clock runHost uses, owned by the host or by whoever set it: the steady clock unless
/// setFrameClock gave another.
FrameClock& frameClock();
/// Makes `clock` the one runHost uses (null: the steady clock); it must outlive the runs.
void setFrameClock(FrameClock* clock);

}  // namespace desktop
