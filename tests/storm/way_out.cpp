#include "tests/storm/way_out.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "game/foundation/yes_no_popup.h"
#include "game/shell/level_screen.h"
#include "game/shell/setting_panel.h"
#include "platform/engine/director.h"
#include "platform/engine/ref.h"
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
// Seconds the level button may take to open the question on one screen (a card and a countdown
// may come first; a screen that moves on meanwhile hands the search to the next one).
constexpr double kQuestionSeconds = 90;
// Seconds for NO's popup to go, for YES to reach the map and for the map to open a level.
constexpr double kNoCloses = 3;
constexpr double kYesReachesMap = 10;
constexpr double kMapOpensLevel = 20;
constexpr int kBackgroundFrames = 30;
const char* const kMap = "Level_Screen";
// What openQuestion answers when the screen moved on before its button opened the question.
const std::string kScreenLeft = "screen left";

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
T* find(engine::Node* node, const Pick& pick) {
  if (auto* hit = dynamic_cast<T*>(node); hit && pick(*hit)) return hit;
  for (engine::Node* child : node->getChildren()) {
    if (T* hit = find<T>(child, pick)) return hit;
  }
  return nullptr;
}

engine::Scene* settledScene() {
  engine::Scene* scene = engine::Director::instance().getRunningScene();
  return scene && !scene->isTransition() ? scene : nullptr;
}

YesNoPopup* openPopup() {
  engine::Scene* scene = settledScene();
  return scene ? find<YesNoPopup>(scene,
                                  [](const YesNoPopup& popup) { return tappable(popup.getYes()); })
               : nullptr;
}

// The level-exit overlay whose button shows, whether or not it takes touches now.
SettingPanel* overlay() {
  engine::Scene* scene = settledScene();
  return scene ? find<SettingPanel>(
                     scene,
                     [](const SettingPanel& panel) { return tappable(panel.getLevelButton()); })
               : nullptr;
}

// The first of `host` and its children that stands still, or null.
const engine::Node* standingStill(const engine::Node* host) {
  if (host->isPaused()) return host;
  for (const engine::Node* child : host->getChildren()) {
    if (child->isPaused()) return child;
  }
  return nullptr;
}
}  // namespace

WayOut::WayOut(harness::Harness& harness, engine::Application& app, int level,
               std::function<void()> step)
    : h_(harness), app_(app), level_(level), step_(std::move(step)) {}

void WayOut::clearTrail() {
  if (repeats_ > 1) trail_ += " x" + std::to_string(repeats_);
  trail_.clear();
  screen_.clear();
  lastWhat_.clear();
  repeats_ = 0;
}

void WayOut::note(const std::string& what) {
  if (harness::Harness::showing() != screen_) {
    if (repeats_ > 1) trail_ += " x" + std::to_string(repeats_);
    screen_ = harness::Harness::showing();
    lastWhat_.clear();
    repeats_ = 0;
    trail_ += (trail_.empty() ? "" : " | ") + screen_ + ":";
  }
  if (what == lastWhat_) {
    ++repeats_;
  } else {
    if (repeats_ > 1) trail_ += " x" + std::to_string(repeats_);
    trail_ += " " + what;
    lastWhat_ = what;
    repeats_ = 1;
  }
}

void WayOut::tap(engine::Vec2 at, const std::string& what) {
  note(what);
  h_.tap(at);
}

void WayOut::waitingTap() {
  const engine::Vec2 at = kWaitingTaps[waiting_++ % std::size(kWaitingTaps)];
  char text[48];
  std::snprintf(text, sizeof text, "(%.1f,%.1f)", at.x, at.y);
  tap(at, text);
}

void WayOut::runFor(double seconds) {
  const double end = h_.time() + seconds;
  while (h_.time() < end) step_();
}

void WayOut::tripToBackground() {
  note("background");
  app_.applicationDidEnterBackground();
  for (int frame = 0; frame < kBackgroundFrames; ++frame) step_();
  app_.applicationWillEnterForeground();
  step_();
}

std::string WayOut::leaveForMap(double seconds) {
  const double end = h_.time() + seconds;
  while (h_.time() < end) {
    const std::string screen = harness::Harness::showing();
    if (screen == kMap) {
      // Reached by playing on: the level again, to be left through its overlay.
      if (std::string fault = enterLevel(); !fault.empty()) return fault;
      continue;
    }
    if (!settledScene()) {
      step_();
      continue;
    }
    if (overlay()) {
      std::string fault = leaveThrough(screen, end);
      if (fault != kScreenLeft) return fault;
      continue;
    }
    if (YesNoPopup* popup = openPopup()) {
      tap(drawnAt(popup->getYes()), "YES");
    } else {
      waitingTap();
    }
    runFor(kBetweenTaps);
  }
  return "no level-exit overlay and no map in " + std::to_string(static_cast<int>(seconds)) +
         " s: stuck on " + harness::Harness::showing();
}

std::string WayOut::openQuestion(const std::string& screen, double end) {
  const double giveUp = h_.time() + kQuestionSeconds;
  int refused = 0;
  bool buttonsTurn = true;
  while (h_.time() < std::min(end, giveUp)) {
    if (openPopup()) return {};
    if (harness::Harness::showing() != screen || !settledScene()) return kScreenLeft;
    SettingPanel* panel = overlay();
    if (panel && buttonsTurn) {
      tap(drawnAt(panel->getLevelButton()), "level button");
      runFor(kBetweenTaps);
      if (!openPopup()) ++refused;
    } else {
      waitingTap();
      runFor(kBetweenTaps);
    }
    buttonsTurn = !buttonsTurn;
  }
  return "the level-exit button of " + screen + " opened no question in " +
         std::to_string(static_cast<int>(kQuestionSeconds)) + " s (" + std::to_string(refused) +
         " taps refused)";
}

std::string WayOut::leaveThrough(const std::string& screen, double end) {
  tripToBackground();
  if (std::string fault = openQuestion(screen, end); !fault.empty()) return fault;

  // NO: the popup goes and the level moves on where it stood.
  engine::RefPtr<engine::Node> host(overlay() ? overlay()->getParent() : nullptr);
  tap(drawnAt(openPopup()->getNo()), "NO");
  const double closes = h_.time() + kNoCloses;
  while (openPopup() && h_.time() < closes) step_();
  if (openPopup()) return "NO did not close the level question of " + screen;
  step_();
  if (harness::Harness::showing() == screen && host) {
    if (const engine::Node* still = standingStill(host.get())) {
      return "after NO on the level question of " + screen + ", " + engine::className(still) +
             " stands still";
    }
  }

  // YES: the map (a screen that moves on first hands the way out to the next one).
  if (std::string fault = openQuestion(screen, end); !fault.empty()) return fault;
  tap(drawnAt(openPopup()->getYes()), "YES");
  const double reaches = h_.time() + kYesReachesMap;
  while (harness::Harness::showing() != kMap && h_.time() < reaches) step_();
  if (harness::Harness::showing() != kMap) {
    return "YES on the level question of " + screen + " did not reach the map in " +
           std::to_string(static_cast<int>(kYesReachesMap)) + " s: stuck on " +
           harness::Harness::showing();
  }
  return {};
}

std::string WayOut::enterLevel() {
  tripToBackground();
  engine::Scene* scene = settledScene();
  auto* map = scene && !scene->getChildren().empty()
                  ? dynamic_cast<Level_Screen*>(scene->getChildren().front())
                  : nullptr;
  if (!map) return "no level map to enter the level from: " + harness::Harness::showing();
  // A question the storm left open (the map's reset) takes every tap: NO keeps the progress.
  if (YesNoPopup* popup = openPopup()) {
    tap(drawnAt(popup->getNo()), "NO");
    runFor(kBetweenTaps);
  }
  auto open = [](const engine::Sprite* button) { return button && button->getOpacity() == 255; };
  engine::Sprite* button = map->getLevelButton(level_ - 1);
  for (int index = 0; !open(button) && map->getLevelButton(index); ++index) {
    button = map->getLevelButton(index);
  }
  if (!open(button)) return "no level open on the map";
  // The map takes no touch while its pin walks: the button is tapped until the map goes.
  const double opens = h_.time() + kMapOpensLevel;
  while (harness::Harness::showing() == kMap && h_.time() < opens) {
    tap(drawnAt(button), "level button");
    const double next = h_.time() + kBetweenTaps;
    while (harness::Harness::showing() == kMap && h_.time() < next) step_();
  }
  if (harness::Harness::showing() == kMap) {
    return "the level map took no tap after a trip to the background (its level button "
           "tapped for " +
           std::to_string(static_cast<int>(kMapOpensLevel)) + " s)";
  }
  return {};
}

}  // namespace storm
