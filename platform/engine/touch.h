#pragma once
// One finger on the screen: where it is now, where it was, in design units (y up) and in view
// pixels. The event dispatcher makes and moves it, on the frame thread; listeners only read it.

#include "platform/engine/geometry.h"
#include "platform/engine/ref.h"

namespace engine {

class Touch : public Ref {
 public:
  /// A touch at the origin; the dispatcher begins it.
  Touch() = default;
  /// What createAutoreleased() calls; always true.
  bool init() { return true; }
  /// Which finger it is (0: the one touch the game follows).
  int getId() const { return id_; }
  /// Where it is now, in design units.
  Vec2 getLocation() const { return location_; }
  /// Where it was before its last move (where it began, before any).
  Vec2 getPreviousLocation() const { return previous_; }
  /// Where it began.
  Vec2 getStartLocation() const { return start_; }
  /// How far its last move took it.
  Vec2 getDelta() const { return location_ - previous_; }
  /// In view pixels, origin at the top left.
  Vec2 getLocationInView() const { return locationInView_; }
  /// Where it was before its last move, in view pixels.
  Vec2 getPreviousLocationInView() const { return previousInView_; }

  /// Starts the touch at `location` (design units) seen at `inView` (pixels).
  void begin(int id, Vec2 location, Vec2 inView) {
    id_ = id;
    start_ = previous_ = location_ = location;
    previousInView_ = locationInView_ = inView;
  }
  /// Moves the touch on, keeping the last place as the previous one.
  void moveTo(Vec2 location, Vec2 inView) {
    previous_ = location_;
    previousInView_ = locationInView_;
    location_ = location;
    locationInView_ = inView;
  }

 private:
  int id_ = 0;
  Vec2 location_, previous_, start_, locationInView_, previousInView_;
};

}  // namespace engine
