#include "tests/harness/shell_tour.h"

#include "game/foundation/game_state.h"
#include "game/shell/splash_screen.h"
#include "platform/engine/director.h"
#include "platform/engine/files.h"
#include "platform/engine/scene.h"

namespace harness {

ShellTour::ShellTour(Harness& harness, const std::string& packDir)
    : h_(harness), app_(&SplashScreen::createScene) {
  engine::Files::instance().setSearchPaths({packDir});
  h_.answerShellHostMethods();
}

bool ShellTour::title() {
  if (!h_.launch(app_)) return false;
  if (!h_.runUntilShowing("MainScreen", 2.0)) return false;
  // The title's buttons have landed and its first voice has started by then.
  h_.runUntil(2.0);
  return true;
}

bool ShellTour::transition(double seconds) {
  // Play, where the title draws it under the banner squeeze and the narrow layout.
  h_.tap({533, 258});
  if (!h_.runUntilShowing("RoundFadeTransition", 1.0)) return false;
  h_.runFor(seconds);
  return Harness::showing() == "RoundFadeTransition";
}

bool ShellTour::card() {
  if (!h_.runUntilShowing("CharacterSelection", 1.0)) return false;
  h_.runFor(1.5);
  return true;
}

bool ShellTour::map() {
  h_.tap({788, 630});  // Skip on the card
  h_.runFor(2.0);
  h_.tap({620, 423});  // the first contestant
  if (!h_.runUntilShowing("Level_Screen", 3.0)) return false;
  h_.runFor(3.0);
  return true;
}

}  // namespace harness
