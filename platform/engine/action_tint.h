#pragma once
// Tinting the target's colour to a value, ending exactly on it.

#include "platform/engine/action.h"
#include "platform/engine/color.h"

namespace engine {

class TintTo : public ActionInterval {
 public:
  /// Moves the target's colour to `color` over `seconds`, ending exactly on it.
  static TintTo* create(float seconds, const Color3B& color) {
    return createAutoreleased<TintTo>(seconds, color);
  }
  /// The same, from the colour's parts.
  static TintTo* create(float seconds, uint8_t red, uint8_t green, uint8_t blue) {
    return createAutoreleased<TintTo>(seconds, Color3B{red, green, blue});
  }
  bool init(float seconds, const Color3B& color);
  TintTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float progress) override;

 private:
  Color3B end_;
  // Read from the target in startWithTarget, so it has no meaning before that; clone does not
  // carry it over.
  Color3B start_;
};

}  // namespace engine
