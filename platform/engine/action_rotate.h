#pragma once
// Turning the target, in degrees clockwise: to an angle the short way round (ending exactly on
// it), or by an angle (several at once add up).

#include "platform/engine/action.h"

namespace engine {

class RotateTo : public ActionInterval {
 public:
  /// Turns the target to `degrees` over `seconds` the short way round (at most half a turn).
  static RotateTo* create(float seconds, float degrees) {
    return createAutoreleased<RotateTo>(seconds, degrees);
  }
  bool init(float seconds, float degrees);
  RotateTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float progress) override;

 private:
  float end_ = 0;
  float start_ = 0;
  float turn_ = 0;  // -180 .. 180
};

class RotateBy : public ActionInterval {
 public:
  /// Turns the target by `degrees` over `seconds` (several at once add up).
  static RotateBy* create(float seconds, float degrees) {
    return createAutoreleased<RotateBy>(seconds, degrees);
  }
  bool init(float seconds, float degrees);
  RotateBy* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float progress) override;

 private:
  float turn_ = 0;
  float start_ = 0;
  float previous_ = 0;
};

}  // namespace engine
