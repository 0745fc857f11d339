/*
 * Keeps one process-wide atomic count of held pixels, which a hold raises only while the sum stays
 * within the limit and a release lowers.
 */
#include "platform/engine/picture_budget.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<long long> held{0};
}  // namespace

bool holdPicturePixels(long long pixels, std::string& fault) {
  long long now = held.load();
  // A failed exchange reloads `now`, so the limit is checked again against the current count.
  do {
    if (now + pixels > kMaxHeldPicturePixels) {
      fault = "the pictures held already take " + std::to_string(now) + " of the " +
              std::to_string(kMaxHeldPicturePixels) + " pixels allowed";
      return false;
    }
  } while (!held.compare_exchange_weak(now, now + pixels));
  return true;
}

void releasePicturePixels(long long pixels) {
  held -= pixels;
}

long long heldPicturePixels() {
  return held.load();
}

}  // namespace engine
