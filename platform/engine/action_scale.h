#pragma once
// Scaling the target, uniformly or per axis: to given factors (ending exactly on them) or by
// factors (several at once multiply together).

#include "platform/engine/action.h"

namespace engine {

class ScaleTo : public ActionInterval {
 public:
  /// Scales the target to `scale` on both axes over `seconds`.
  static ScaleTo* create(float seconds, float scale) {
    return createAutoreleased<ScaleTo>(seconds, scale, scale);
  }
  /// Scales the target to `scaleX` and `scaleY` over `seconds`.
  static ScaleTo* create(float seconds, float scaleX, float scaleY) {
    return createAutoreleased<ScaleTo>(seconds, scaleX, scaleY);
  }
  bool init(float seconds, float scaleX, float scaleY);
  ScaleTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float progress) override;

 private:
  float endX_ = 1, endY_ = 1;
  float startX_ = 1, startY_ = 1;
};

class ScaleBy : public ActionInterval {
 public:
  /// Multiplies the target's scale by `factor` on both axes over `seconds`.
  static ScaleBy* create(float seconds, float factor) {
    return createAutoreleased<ScaleBy>(seconds, factor, factor);
  }
  /// Multiplies the target's scale by `factorX` and `factorY` over `seconds`.
  static ScaleBy* create(float seconds, float factorX, float factorY) {
    return createAutoreleased<ScaleBy>(seconds, factorX, factorY);
  }
  bool init(float seconds, float factorX, float factorY);
  ScaleBy* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float progress) override;

 private:
  float factorX_ = 1, factorY_ = 1;
  float appliedX_ = 1, appliedY_ = 1;  // the part of the factors applied so far
};

}  // namespace engine
