/*
 * Replays a recorded script against the game on a harness. Each step drains the events due at the
 * current simulated time, turns them into harness touches, back keys or application calls, and
 * then runs one frame.
 */
#include "tests/harness/script_replay.h"

#include "game/shell/splash_screen.h"
#include "platform/desktop/desktop_host_methods.h"
#include "platform/engine/files.h"

namespace harness {

ScriptReplay::ScriptReplay(Harness& harness, const desktop::Script& script,
                           const std::string& packDir)
    : h_(harness), script_(script), player_(script), app_(&SplashScreen::createScene) {
  engine::Files::instance().setSearchPaths({packDir});
  for (const engine::HostMethod& method : desktop::DesktopHostMethods().methods()) {
    h_.hostCalls().addMethod(method.className, method.methodName, method.signature);
  }
}

bool ScriptReplay::launch() {
  return h_.launch(app_);
}

void ScriptReplay::play(const desktop::ScriptEvent& event) {
  using Kind = desktop::ScriptEvent::Kind;
  switch (event.kind) {
    case Kind::Down:
      h_.touchDown(event.point);
      break;
    case Kind::Move:
      h_.touchMove(event.point);
      break;
    case Kind::Up:
      h_.touchUp(event.point);
      break;
    case Kind::Back:
      h_.back();
      break;
    // The flag pairs the two calls: a second Background in a row, or a Foreground without a
    // Background, does not reach the application.
    case Kind::Background:
      if (!inBackground_) app_.applicationDidEnterBackground();
      inBackground_ = true;
      break;
    case Kind::Foreground:
      if (inBackground_) app_.applicationWillEnterForeground();
      inBackground_ = false;
      break;
    case Kind::Screenshot:
      break;
  }
}

void ScriptReplay::step() {
  // Several events can be due at once, and all of them go in before the frame. Each is played
  // before pop() because the pointer comes from the player.
  while (const desktop::ScriptEvent* event = player_.peek(h_.time())) {
    play(*event);
    player_.pop();
  }
  h_.step();
}

// Repeats the harness's loop because the frames must go through this class's step();
// Harness::runUntil would feed in no events.
void ScriptReplay::runUntil(double seconds) {
  do {
    step();
  } while (h_.time() + 1e-6 < seconds);
}

bool ScriptReplay::runUntilShowing(const std::string& screenClass, double seconds) {
  double end = h_.time() + seconds;
  while (Harness::showing() != screenClass) {
    if (h_.time() > end) return false;
    step();
  }
  return true;
}

}  // namespace harness
