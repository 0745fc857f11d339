#pragma once
// The way a player leaves a level for the level map, and enters one again, with the checks that
// the screens on the way still answer:
//  - until a level-exit overlay shows, the way out plays on: YES on an open question, else one of
//    the taps that move a waiting screen on (a card's Skip, the prize wheel's spin, a race card's
//    Start, the title's Play, the first contestant, a story's tap and Next), in turn, a second and
//    a half apart; a map reached that way opens the level again;
//  - on the overlay's screen: a trip to the background, then the level button (between waiting
//    taps) until the question opens, NO, which must leave the level moving on (the overlay's host
//    and its children running), the button again, and YES, which must reach the map;
//  - on the map: a trip to the background, then the level's button must open the level.

#include <functional>
#include <string>

#include "platform/engine/application.h"
#include "tests/harness/harness.h"

namespace storm {

class WayOut {
 public:
  /// The way out of level `level` for `app` on `harness`, stepping every frame through `step`.
  WayOut(harness::Harness& harness, engine::Application& app, int level,
         std::function<void()> step);

  /// Leaves whatever shows for the map through a level-exit overlay, for at most `seconds` of
  /// simulated time. Answers the fault seen, empty when the map shows.
  std::string leaveForMap(double seconds);
  /// On the map: a trip to the background, then the level's button (the first open one when
  /// the level is closed). Answers the fault seen, empty when the map has gone.
  std::string enterLevel();

  /// What was tapped on which screen since the last clearTrail.
  const std::string& trail() const { return trail_; }
  void clearTrail();

 private:
  std::string leaveThrough(const std::string& screen, double end);
  std::string openQuestion(const std::string& screen, double end);
  void tripToBackground();
  void note(const std::string& what);
  void tap(engine::Vec2 at, const std::string& what);
  void waitingTap();
  void runFor(double seconds);

  harness::Harness& h_;
  engine::Application& app_;
  int level_;
  std::function<void()> step_;
  int waiting_ = 0;
  std::string trail_;
  std::string screen_;
  std::string lastWhat_;
  int repeats_ = 0;
};

}  // namespace storm
