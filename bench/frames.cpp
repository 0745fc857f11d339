// Real frames of the shell (the title, the round fade on its way to character selection, the
// introduction card, the level map) recorded on the harness, then drawn by the pixman back end
// against the same triangles sent straight to SDL_RenderGeometry on SDL's software renderer,
// taking turns. Also the memory the game holds on each screen and at most during the fade, with
// every frame drawn as a window draws it.

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/memory.h"
#include "bench/support/recorded_frame.h"
#include "platform/engine/director.h"
#include "platform/engine/log.h"
#include "platform/engine/pixman_backend.h"
#include "platform/engine/renderer.h"
#include "tests/harness/harness.h"
#include "tests/harness/shell_tour.h"

namespace {

constexpr int kRounds = 7;

// A frame and the one shown just before it.
struct Shown {
  bench::RecordedFrame before, frame;
};

// The running scene's frame and the next, with the memory the game holds on its screen.
Shown record(harness::Harness& h, const std::string& name) {
  std::printf("memory %s_resident_mb %.1f\n", name.c_str(), bench::megabytes("VmRSS"));
  bench::RecordedFrame before = bench::recordFrame(name);
  h.step();
  return {std::move(before), bench::recordFrame(name)};
}

void compare(const Shown& shown) {
  bench::Pair best = bench::compareFrame(shown.before, shown.frame, kRounds);
  bench::printFrame(shown.frame, best);
  bench::printRatio(("frame_" + shown.frame.name).c_str(), best.ours, best.reference);
}

}  // namespace

int main() {
  harness::Harness h;
  engine::setLogToStderr(false);
  harness::ShellTour tour(h, ZEN_ASSET_PACK_DIR);
  // Every frame drawn in software, as into a window without OpenGL.
  engine::Renderer window(
      engine::PixmanBackend::createOffscreen(bench::kFrameWidth, bench::kFrameHeight));
  engine::Director::instance().setDrawer([&](engine::Scene* scene) {
    window.render(scene, engine::Director::instance().getWinSize());
  });

  std::vector<Shown> frames;
  if (!tour.title()) return 1;
  frames.push_back(record(h, "title"));
  bench::resetPeak();
  if (!tour.transition(0.1)) return 1;
  frames.push_back(record(h, "transition"));
  if (!tour.card()) return 1;  // the rest of the fade is played on the way
  std::printf("memory transition_peak_mb %.1f\n", bench::megabytes("VmHWM"));
  frames.push_back(record(h, "card"));
  if (!tour.map()) return 1;
  frames.push_back(record(h, "map"));
  engine::Director::instance().setDrawer(nullptr);

  for (const Shown& shown : frames) compare(shown);
  return 0;
}
