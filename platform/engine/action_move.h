#pragma once
// Moving the target: by an offset (several at once add up, and outside moves are kept) or to a
// position (ending exactly on it).

#include "platform/engine/action.h"
#include "platform/engine/geometry.h"

namespace engine {

class MoveBy : public ActionInterval {
 public:
  /// Moves the target by `offset` over `seconds` (several at once add up).
  static MoveBy* create(float seconds, const Vec2& offset) {
    return createAutoreleased<MoveBy>(seconds, offset);
  }
  bool init(float seconds, const Vec2& offset);
  MoveBy* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float progress) override;

 private:
  Vec2 offset_;
  Vec2 start_;
  Vec2 previous_;
};

class MoveTo : public ActionInterval {
 public:
  /// Moves the target from where it is to `position` over `seconds`, ending exactly on it.
  static MoveTo* create(float seconds, const Vec2& position) {
    return createAutoreleased<MoveTo>(seconds, position);
  }
  bool init(float seconds, const Vec2& position);
  MoveTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float progress) override;

 private:
  Vec2 end_;
  Vec2 start_;
};

}  // namespace engine
