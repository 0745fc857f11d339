/*
 * Plays random touches, back presses and pauses into a running game, and keeps a short text of the
 * last action. playOne picks an action by weight, sends it through small helpers that count
 * deliveries, then lets a random number of frames pass through the step callback. The choices are
 * drawn from one seeded generator, so the same seed repeats a run as long as the game responds
 * alike. Adding, removing or reordering a draw changes what follows for an existing seed.
 */
#include "tests/storm/random_input.h"

#include <cstdio>
#include <utility>

#include "platform/engine/director.h"

namespace storm {
namespace {
engine::Director& director() {
  return engine::Director::instance();
}

std::string at(engine::Vec2 p) {
  char text[48];
  // snprintf cuts the text short if it would not fit, so an extreme coordinate cannot overrun the
  // buffer.
  std::snprintf(text, sizeof text, "(%.1f,%.1f)", p.x, p.y);
  return text;
}
}  // namespace

RandomInput::RandomInput(harness::Harness& harness, engine::Application& app, uint64_t seed,
                         std::vector<engine::Vec2> aimed, std::function<void()> step)
    : h_(harness), app_(app), rng_(seed), aimed_(std::move(aimed)), step_(std::move(step)) {}

engine::Vec2 RandomInput::point() {
  // With targets given, about 40% of points land close to one (0.5 x 0.8), 10% scatter more widely
  // round one, and half fall anywhere in the window. With no targets the chance is not drawn at
  // all.
  if (!aimed_.empty() && chance(0.5)) {
    engine::Vec2 target = aimed_[between(0, static_cast<int>(aimed_.size()) - 1)];
    return jittered(target, chance(0.8) ? 6.0f : 40.0f);
  }
  engine::Size win = director().getWinSize();
  // Braces fix the order of evaluation, x before y. As plain function arguments the two draws
  // could swap between compilers and break the replay of a seed.
  return {std::uniform_real_distribution<float>(0, win.width)(rng_),
          std::uniform_real_distribution<float>(0, win.height)(rng_)};
}

engine::Vec2 RandomInput::jittered(engine::Vec2 target, float spread) {
  // spread is a standard deviation, not a limit, and the result is not clamped, so a point near an
  // edge may fall outside the window.
  std::normal_distribution<float> off(0, spread);
  return {target.x + off(rng_), target.y + off(rng_)};
}

int RandomInput::frames() {
  // The limits add up: 35% no wait, 35% 1 to 6 frames, 22% 7 to 40, 6% 41 to 180 and 2% 181 to
  // 600. A roll of 0.95, for instance, waits 41 to 180 frames.
  double roll = std::uniform_real_distribution<double>(0, 1)(rng_);
  if (roll < 0.35) return 0;
  if (roll < 0.70) return between(1, 6);
  if (roll < 0.92) return between(7, 40);
  if (roll < 0.98) return between(41, 180);
  return between(181, 600);
}

void RandomInput::wait(int count) {
  for (int i = 0; i < count; ++i) step_();
}

void RandomInput::down(engine::Vec2 p) {
  h_.touchDown(p);
  // Remembered for lift, which has to release the touch where it was last seen.
  lastPoint_ = p;
  // Counts what was sent, whether or not the game accepted it.
  ++deliveries_;
}

void RandomInput::move(engine::Vec2 p) {
  h_.touchMove(p);
  lastPoint_ = p;
  ++deliveries_;
}

void RandomInput::up(engine::Vec2 p) {
  h_.touchUp(p);
  lastPoint_ = p;
  ++deliveries_;
}

void RandomInput::back() {
  h_.back();
  ++deliveries_;
}

void RandomInput::tap(engine::Vec2 p) {
  down(p);
  up(p);
}

void RandomInput::drag(engine::Vec2 from, engine::Vec2 to, int moves, int framesPerMove) {
  down(from);
  for (int i = 1; i <= moves; ++i) {
    // i starts at 1, so the last move reaches the end point: 4 moves give 0.25, 0.5, 0.75 and 1.
    // With no moves the loop is skipped and nothing is divided by zero.
    float t = static_cast<float>(i) / static_cast<float>(moves);
    engine::Vec2 p{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
    // One move in ten strays from the line, as an unsteady finger would; the next one starts from
    // the line again, so errors do not build up.
    move(chance(0.1) ? jittered(p, 15.0f) : p);
    wait(framesPerMove);
  }
  up(to);
}

void RandomInput::twoFingers() {
  // One touch at a time reaches the game: the second finger's down is refused while the first
  // is down, its moves and up then land on the first touch, and the first finger's own up comes
  // after the touch has ended.
  engine::Vec2 first = point();
  engine::Vec2 second = point();
  down(first);
  wait(between(0, 3));
  down(second);
  move(jittered(second, 20.0f));
  wait(between(0, 3));
  move(jittered(first, 20.0f));
  up(second);
  wait(between(0, 3));
  up(first);
}

void RandomInput::playOne() {
  // A weight's position is its case number, and the last one, 12, falls to default. The weights
  // add up to 92, so a single tap comes up 30 times in 92, about a third. A new case needs its
  // weight at the matching place.
  static const std::discrete_distribution<int>::param_type weights{30, 10, 15, 4, 5, 5, 4,
                                                                   5,  2,  6,  2, 1, 3};
  std::discrete_distribution<int> kind(weights);
  char text[96];
  int chosen = kind(rng_);
  switch (chosen) {
    case 0: {
      engine::Vec2 p = point();
      tap(p);
      last_ = "tap " + at(p);
      break;
    }
    case 1: {
      engine::Vec2 p = point();
      int taps = between(3, 25);
      int gap = between(0, 4);
      for (int i = 0; i < taps; ++i) {
        // Each tap shifts by a few units round the same point, and a gap of 0 puts the whole burst
        // into one frame.
        tap(jittered(p, 2.0f));
        wait(gap);
      }
      std::snprintf(text, sizeof text, "%d taps %d frames apart at ", taps, gap);
      last_ = text + at(p);
      break;
    }
    case 2:
    case 3: {
      // Long drags may run off the window, as a mouse held down does.
      bool longDrag = chosen == 3;
      engine::Size win = director().getWinSize();
      engine::Vec2 from = point();
      engine::Vec2 to =
          longDrag ? engine::Vec2{std::uniform_real_distribution<float>(-40, win.width + 40)(rng_),
                                  std::uniform_real_distribution<float>(-40, win.height + 40)(rng_)}
                   : point();
      // A long drag can last up to 200 x 3 = 600 frames, while a short one with 0 frames per move
      // happens within a single frame.
      int moves = longDrag ? between(20, 200) : between(2, 12);
      int perMove = longDrag ? between(1, 3) : between(0, 2);
      drag(from, to, moves, perMove);
      std::snprintf(text, sizeof text, " %d moves %d frames apart", moves, perMove);
      last_ = (longDrag ? "long drag " : "drag ") + at(from) + "->" + at(to) + text;
      break;
    }
    // This action and the next two send one event without its partners, so the game meets moves
    // and ups with no touch down.
    case 4: {
      engine::Vec2 p = point();
      move(p);
      last_ = "move " + at(p);
      break;
    }
    case 5: {
      engine::Vec2 p = point();
      up(p);
      last_ = "up " + at(p);
      break;
    }
    // No up follows, so the touch may stay active into later actions until one of them, or lift,
    // ends it.
    case 6: {
      engine::Vec2 p = point();
      down(p);
      last_ = "down " + at(p);
      break;
    }
    case 7:
      twoFingers();
      last_ = "two fingers";
      break;
    case 8:
      // Goes straight to the dispatcher and past the helpers, so the delivery is counted here by
      // hand.
      director().getEventDispatcher().touchCancelled();
      ++deliveries_;
      last_ = "cancel";
      break;
    case 9:
      back();
      last_ = "back";
      break;
    case 10: {
      int keys = between(2, 5);
      for (int i = 0; i < keys; ++i) {
        back();
        wait(between(0, 2));
      }
      last_ = std::to_string(keys) + " backs";
      break;
    }
    case 11: {
      // Frames run on in the background, as the host keeps stepping a paused director.
      int count = between(0, 120);
      app_.applicationDidEnterBackground();
      wait(count);
      app_.applicationWillEnterForeground();
      last_ = "background for " + std::to_string(count) + " frames";
      break;
    }
    default: {
      int count = between(30, 300);
      wait(count);
      last_ = "wait " + std::to_string(count) + " frames";
      // Returns instead of breaking: the wait is the action itself, so no further frames are added
      // to it or to its text.
      return;
    }
  }
  // Often zero, which lets the next action start in the same frame as this one.
  int count = frames();
  wait(count);
  last_ += ", " + std::to_string(count) + " frames";
}

// Ends a touch that an earlier action left down. With no touch active it sends nothing and the
// count stays as it is.
void RandomInput::lift() {
  if (!director().getEventDispatcher().isTouchActive()) return;
  up(lastPoint_);
}

}  // namespace storm
