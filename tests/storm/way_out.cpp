#include "tests/storm/way_out.h"

#include <cstdio>

#include "game/foundation/yes_no_popup.h"
#include "game/shell/setting_panel.h"
#include "platform/engine/director.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite.h"

namespace storm {
namespace {
// Taps that move on the screens that wait for one, in design points as drawn.
constexpr engine::Vec2 kWaitingTaps[] = {
    {788, 630.5},       // a card's Skip
    {508.2f, 384},      // the prize wheel's spin
    {512, 219.1f},      // a race card's Start
    {532.8f, 258.2f},   // the title's Play
    {620, 423.1f},      // the first contestant
    {511.2f, 531.05f},  // the life story's screen
    {975.2f, 659.4f},   // the life story's Next
};
constexpr double kBetweenTaps = 1.5;

bool shown(const engine::Node* node) {
  for (; node; node = node->getParent()) {
    if (!node->isVisible()) return false;
  }
  return true;
}

engine::Vec2 drawnAt(const engine::Node* node) {
  const engine::Node* parent = node->getParent();
  return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

// Whether `node` is shown and drawn inside the window (an overlay's button slid away is not).
bool tappable(const engine::Node* node) {
  if (!node || !shown(node)) return false;
  engine::Vec2 at = drawnAt(node);
  engine::Size win = engine::Director::instance().getWinSize();
  return at.x >= 0 && at.y >= 0 && at.x <= win.width && at.y <= win.height;
}

// The first node under `node` (itself included) that is a `T` and `pick` accepts.
template <class T, class Pick>
const T* find(const engine::Node* node, const Pick& pick) {
  if (auto* hit = dynamic_cast<const T*>(node); hit && pick(*hit)) return hit;
  for (const engine::Node* child : node->getChildren()) {
    if (const T* hit = find<T>(child, pick)) return hit;
  }
  return nullptr;
}

// Where the way out taps next, and what it calls the tap.
engine::Vec2 nextTap(const engine::Scene* scene, int& turn, int& waiting, std::string& what) {
  auto yes =
      find<YesNoPopup>(scene, [](const YesNoPopup& popup) { return tappable(popup.getYes()); });
  if (yes) {
    what = "YES";
    return drawnAt(yes->getYes());
  }
  // Something over the overlay may take its taps (the prize wheel does): every other tap is one
  // of the waiting screens' taps.
  auto panel = find<SettingPanel>(scene, [](const SettingPanel& overlay) {
    return overlay.isTouchEnabled() && tappable(overlay.getLevelButton());
  });
  if (panel && turn++ % 2 == 0) {
    what = "level button";
    return drawnAt(panel->getLevelButton());
  }
  const engine::Vec2 tap = kWaitingTaps[waiting++ % std::size(kWaitingTaps)];
  char text[48];
  std::snprintf(text, sizeof text, "(%.1f,%.1f)", tap.x, tap.y);
  what = text;
  return tap;
}
}  // namespace

bool LeaveForMap(harness::Harness& harness, double seconds, const std::function<void()>& step,
                 std::string& trail) {
  const double end = harness.time() + seconds;
  int turn = 0;
  int waiting = 0;
  std::string screen;
  std::string lastWhat;
  int repeats = 0;
  while (harness.time() < end) {
    if (harness::Harness::showing() == "Level_Screen") return true;
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (scene && !scene->isTransition()) {
      std::string what;
      engine::Vec2 tap = nextTap(scene, turn, waiting, what);
      if (harness::Harness::showing() != screen) {
        screen = harness::Harness::showing();
        if (repeats > 1) trail += " x" + std::to_string(repeats);
        lastWhat.clear();
        repeats = 0;
        trail += (trail.empty() ? "" : " | ") + screen + ":";
      }
      if (what == lastWhat) {
        ++repeats;
      } else {
        if (repeats > 1) trail += " x" + std::to_string(repeats);
        trail += " " + what;
        lastWhat = what;
        repeats = 1;
      }
      harness.tap(tap);
    }
    const double next = harness.time() + kBetweenTaps;
    while (harness.time() < next && harness::Harness::showing() != "Level_Screen") step();
  }
  if (repeats > 1) trail += " x" + std::to_string(repeats);
  return harness::Harness::showing() == "Level_Screen";
}

}  // namespace storm
