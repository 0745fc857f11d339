#pragma once
// Fading the target's opacity (0..255): to a value, in to 255 or out to 0, ending exactly on the
// value.

#include <cstdint>

#include "platform/engine/action.h"

namespace engine {

class FadeTo : public ActionInterval {
 public:
  /// Fades the target's opacity from where it is to `opacity` over `seconds`.
  static FadeTo* create(float seconds, uint8_t opacity) {
    return createAutoreleased<FadeTo>(seconds, opacity);
  }
  bool init(float seconds, uint8_t opacity);
  FadeTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float progress) override;

 private:
  uint8_t end_ = 255;
  uint8_t start_ = 255;
};

class FadeIn : public FadeTo {
 public:
  /// Fades the target's opacity up to 255 over `seconds`.
  static FadeIn* create(float seconds) { return createAutoreleased<FadeIn>(seconds); }
  bool init(float seconds) { return FadeTo::init(seconds, 255); }
  FadeIn* clone() const override;
};

class FadeOut : public FadeTo {
 public:
  /// Fades the target's opacity down to 0 over `seconds`.
  static FadeOut* create(float seconds) { return createAutoreleased<FadeOut>(seconds); }
  bool init(float seconds) { return FadeTo::init(seconds, 0); }
  FadeOut* clone() const override;
};

}  // namespace engine
