/*
 * Keeps a running maximum: a tie leaves the earlier frame, and the screen is named during the
 * call.
 */
#include "bench/support/heaviest_frame.h"

#include "tests/harness/harness.h"

namespace bench {

void HeaviestFrame::add(double frame, double time) {
  if (frame <= seconds) return;
  seconds = frame;
  at = time;
  showing = harness::Harness::showing();
}

}  // namespace bench
