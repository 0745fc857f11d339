#pragma once
// Jumping: the target hops along a straight line, `jumps` parabolic arcs of `height`, by an offset
// (several at once add up) or to a position (ending exactly on it).

#include <cstdint>

#include "platform/engine/action.h"
#include "platform/engine/geometry.h"

namespace engine {

class JumpBy : public ActionInterval {
 public:
  /// Moves the target by `offset` over `seconds` in `jumps` hops of `height` each.
  static JumpBy* create(float seconds, const Vec2& offset, float height, uint32_t jumps) {
    return createAutoreleased<JumpBy>(seconds, offset, height, jumps);
  }
  bool init(float seconds, const Vec2& offset, float height, uint32_t jumps);
  JumpBy* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float progress) override;

 protected:
  /// The offset from the start at `progress`.
  Vec2 offsetAt(float progress) const;
  Vec2 offset_;
  float height_ = 0;
  uint32_t jumps_ = 1;
  Vec2 start_;
  Vec2 previous_;
};

class JumpTo : public JumpBy {
 public:
  /// Moves the target to `position` over `seconds` in `jumps` hops of `height` each, ending exactly
  /// on it.
  static JumpTo* create(float seconds, const Vec2& position, float height, uint32_t jumps) {
    return createAutoreleased<JumpTo>(seconds, position, height, jumps);
  }
  bool init(float seconds, const Vec2& position, float height, uint32_t jumps);
  JumpTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float progress) override;

 private:
  Vec2 end_;
};

}  // namespace engine
