/*
 * Stateless curves that compute mostly in double and return float. The two-sided ones stretch
 * progress to twice its range and use a separate formula for each half, the halves meeting at 0.5.
 */
#include "platform/engine/ease_curves.h"

#include <cmath>
#include <numbers>

namespace engine::ease {
namespace {
constexpr double kPi = std::numbers::pi;
constexpr float kPiF = std::numbers::pi_v<float>;
constexpr double kBack = 1.70158;  // about 10% overshoot
constexpr double kBackInOut = kBack * 1.525;

float f(double value) {
  return static_cast<float>(value);
}
}  // namespace

// With rate 2, 0.5 becomes 0.25 here and about 0.707 in out().
float in(float t, float rate) {
  return f(std::pow(static_cast<double>(t), rate));
}

float out(float t, float rate) {
  return f(std::pow(static_cast<double>(t), 1.0 / rate));
}

float inOut(float t, float rate) {
  // With rate 2, 0.25 gives 0.5 * 0.5^2 = 0.125, and 0.75 gives 1 - 0.5 * 0.5^2 = 0.875.
  double x = 2.0 * t;
  if (x < 1) return f(0.5 * std::pow(x, rate));
  return f(1.0 - 0.5 * std::pow(2.0 - x, rate));
}

// Single precision is plenty here and much cheaper per step than double.
float sineIn(float t) {
  return 1.0f - std::cos(t * kPiF / 2);
}

float sineOut(float t) {
  return std::sin(t * kPiF / 2);
}

float sineInOut(float t) {
  return -0.5f * (std::cos(kPiF * t) - 1);
}

float exponentialIn(float t) {
  // The formula alone would give 2^-10, about 0.001, at the start, hence the exact end value.
  return t <= 0 ? 0 : f(std::pow(2.0, 10.0 * (t - 1.0)));
}

float exponentialOut(float t) {
  return t >= 1 ? 1 : f(1.0 - std::pow(2.0, -10.0 * t));
}

float exponentialInOut(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  double x = 2.0 * t - 1.0;
  if (x < 0) return f(0.5 * std::pow(2.0, 10.0 * x));
  return f(0.5 * (2.0 - std::pow(2.0, -10.0 * x)));
}

float backIn(float t) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  double x = t;
  // Negative while x is below kBack / (kBack + 1), about 0.63: halfway it is roughly -0.088.
  return f(x * x * ((kBack + 1) * x - kBack));
}

float backOut(float t) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  double x = t - 1.0;
  return f(x * x * ((kBack + 1) * x + kBack) + 1);
}

float backInOut(float t) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  double x = 2.0 * t;
  if (x < 1) return f(0.5 * x * x * ((kBackInOut + 1) * x - kBackInOut));
  x -= 2;
  return f(0.5 * (x * x * ((kBackInOut + 1) * x + kBackInOut) + 2));
}

float elasticIn(float t, float period) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  // The quarter-period shift puts the sine at -1 when x is 0, so the curve arrives at exactly 1.
  // The period must not be zero, as it is a divisor.
  double s = period / 4.0;
  double x = t - 1.0;
  return f(-std::pow(2.0, 10.0 * x) * std::sin((x - s) * 2 * kPi / period));
}

float elasticOut(float t, float period) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  double s = period / 4.0;
  return f(std::pow(2.0, -10.0 * t) * std::sin((t - s) * 2 * kPi / period) + 1);
}

float elasticInOut(float t, float period) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  double s = period / 4.0;
  double x = 2.0 * t - 1.0;
  if (x < 0) return f(-0.5 * std::pow(2.0, 10.0 * x) * std::sin((x - s) * 2 * kPi / period));
  return f(0.5 * std::pow(2.0, -10.0 * x) * std::sin((x - s) * 2 * kPi / period) + 1);
}

}  // namespace engine::ease
