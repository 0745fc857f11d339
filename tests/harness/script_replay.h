#pragma once
// An end-to-end script played on a harness as zentavo --headless plays it: the game launched from
// its splash with the desktop host's methods, each due event fed in before the frame that starts
// at its time, one fixed step a frame.

#include <string>

#include "game/foundation/game_application.h"
#include "platform/desktop/script.h"
#include "tests/harness/harness.h"

namespace harness {

class ScriptReplay {
 public:
  /// Makes `packDir` the only asset search path and answers the host methods the desktop host
  /// answers; `script` must outlive the replay. Nothing runs until launch().
  ScriptReplay(Harness& harness, const desktop::Script& script, const std::string& packDir);
  ScriptReplay(const ScriptReplay&) = delete;
  ScriptReplay& operator=(const ScriptReplay&) = delete;

  /// Launches the game from its splash, as the host does; false when it does not start.
  bool launch();
  /// Feeds in the events due now (screenshots are skipped), then steps one frame.
  void step();
  /// Steps until the simulated time reaches `seconds`; always at least one step.
  void runUntil(double seconds);
  /// Steps until `screenClass` shows, for at most `seconds`; false if it never does.
  bool runUntilShowing(const std::string& screenClass, double seconds);
  /// Where zentavo stops a headless run of the script: half a second past its last event.
  double endTime() const { return script_.endTime() + 0.5; }

 private:
  void play(const desktop::ScriptEvent& event);

  Harness& h_;
  const desktop::Script& script_;
  desktop::ScriptPlayer player_;
  GameApplication app_;
  bool inBackground_ = false;
};

}  // namespace harness
