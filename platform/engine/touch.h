#pragma once
// One finger on the screen: where it is now, where it was, in design units (y up) and in view
// pixels.

#include "platform/engine/geometry.h"
#include "platform/engine/ref.h"

namespace engine {

class Touch : public Ref {
 public:
  Touch() = default;
  bool init() { return true; }
  int getId() const { return id_; }
  Vec2 getLocation() const { return location_; }
  Vec2 getPreviousLocation() const { return previous_; }
  Vec2 getStartLocation() const { return start_; }
  Vec2 getDelta() const { return location_ - previous_; }
  /// In view pixels, origin at the top left.
  Vec2 getLocationInView() const { return locationInView_; }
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
