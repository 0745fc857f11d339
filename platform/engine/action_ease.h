#pragma once
// Easings: an action that runs another interval action (a sequence included) over the same
// duration, reshaping its progress with one of the curves of ease_curves.h. Progress 0 and 1 pass
// through unchanged, so the inner action starts and ends where it would uneased.

#include "platform/engine/action.h"
#include "platform/engine/ease_curves.h"

namespace engine {

class ActionEase : public ActionInterval {
 public:
  /// Wraps `inner` (retained); false when it is null.
  bool init(ActionInterval* inner);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float progress) override;
  void halt() override;
  /// The action it eases, owned by the easing.
  ActionInterval* getInnerAction() const { return inner_.get(); }

 protected:
  /// The eased progress for `progress` strictly between 0 and 1.
  virtual float curve(float progress) const = 0;
  RefPtr<ActionInterval> inner_;
};

/// An easing by a fixed curve.
template <float (*Curve)(float)>
class EaseWith final : public ActionEase {
 public:
  /// Runs `inner` (retained) with its progress reshaped by the curve; null when `inner` is null.
  static EaseWith* create(ActionInterval* inner) { return createAutoreleased<EaseWith>(inner); }
  EaseWith* clone() const override { return create(inner_->clone()); }

 protected:
  float curve(float progress) const override { return Curve(progress); }
};

/// The parameters' defaults, as types: a float is no template argument for every compiler.
struct DefaultRate {
  static constexpr float value = 2.0f;
};
struct DefaultPeriod {
  static constexpr float value = 0.3f;
};

/// An easing by a curve with one parameter (a rate or a period), `Default::value` unless given.
template <float (*Curve)(float, float), class Default>
class EaseWithParameter final : public ActionEase {
 public:
  /// Runs `inner` (retained) with its progress reshaped by the curve with `parameter`; null when
  /// `inner` is null.
  static EaseWithParameter* create(ActionInterval* inner, float parameter = Default::value) {
    return createAutoreleased<EaseWithParameter>(inner, parameter);
  }
  bool init(ActionInterval* inner, float parameter) {
    parameter_ = parameter;
    return ActionEase::init(inner);
  }
  EaseWithParameter* clone() const override { return create(inner_->clone(), parameter_); }
  /// The rate or period of the curve.
  float getParameter() const { return parameter_; }

 protected:
  float curve(float progress) const override { return Curve(progress, parameter_); }

 private:
  float parameter_ = Default::value;
};

/// Rate-shaped easings (rate 2 unless given).
using EaseIn = EaseWithParameter<ease::in, DefaultRate>;
using EaseOut = EaseWithParameter<ease::out, DefaultRate>;
using EaseInOut = EaseWithParameter<ease::inOut, DefaultRate>;

using EaseSineIn = EaseWith<ease::sineIn>;
using EaseSineOut = EaseWith<ease::sineOut>;
using EaseSineInOut = EaseWith<ease::sineInOut>;

using EaseExponentialIn = EaseWith<ease::exponentialIn>;
using EaseExponentialOut = EaseWith<ease::exponentialOut>;
using EaseExponentialInOut = EaseWith<ease::exponentialInOut>;

using EaseBackIn = EaseWith<ease::backIn>;
using EaseBackOut = EaseWith<ease::backOut>;
using EaseBackInOut = EaseWith<ease::backInOut>;

/// Springy easings (period 0.3 unless given).
using EaseElasticIn = EaseWithParameter<ease::elasticIn, DefaultPeriod>;
using EaseElasticOut = EaseWithParameter<ease::elasticOut, DefaultPeriod>;
using EaseElasticInOut = EaseWithParameter<ease::elasticInOut, DefaultPeriod>;

}  // namespace engine
