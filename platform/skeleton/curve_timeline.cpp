#include "platform/skeleton/curve_timeline.h"

#include <algorithm>
#include <cmath>

namespace skeleton {

float bezierFraction(const Curve& curve, float t) {
  // The curve runs from (0,0) to (1,1); find the parameter whose x is t, then read its y. Newton's
  // method converges in a few steps from s = t; bisection takes over when it would leave 0..1 or
  // stall (x grows with the parameter for handles inside 0..1).
  auto cubic = [](float p1, float p2, float s) {
    float inv = 1 - s;
    return 3 * inv * inv * s * p1 + 3 * inv * s * s * p2 + s * s * s;
  };
  auto slope = [](float p1, float p2, float s) {
    float inv = 1 - s;
    return 3 * inv * inv * p1 + 6 * inv * s * (p2 - p1) + 3 * s * s * (1 - p2);
  };
  constexpr float kClose = 1e-6f;
  float s = t;
  for (int i = 0; i < 8; ++i) {
    float error = cubic(curve.cx1, curve.cx2, s) - t;
    if (std::fabs(error) < kClose) return cubic(curve.cy1, curve.cy2, s);
    float d = slope(curve.cx1, curve.cx2, s);
    if (std::fabs(d) < kClose) break;
    float next = s - error / d;
    if (next < 0 || next > 1) break;
    s = next;
  }
  float low = 0, high = 1;
  s = t;
  for (int i = 0; i < 20; ++i) {
    float x = cubic(curve.cx1, curve.cx2, s);
    if (x < t) {
      low = s;
    } else {
      high = s;
    }
    s = (low + high) * 0.5f;
  }
  return cubic(curve.cy1, curve.cy2, s);
}

void CurveTimeline::addKey(float time, const float* values, const Curve* curves) {
  times_.push_back(time);
  values_.insert(values_.end(), values, values + channels_);
  curves_.insert(curves_.end(), curves, curves + channels_);
}

bool CurveTimeline::valueAt(float time, float* out) const {
  if (times_.empty() || time < times_.front()) return false;
  size_t channels = static_cast<size_t>(channels_);
  if (time >= times_.back()) {
    std::copy_n(values_.end() - channels_, channels_, out);
    return true;
  }
  size_t next =
      static_cast<size_t>(std::upper_bound(times_.begin(), times_.end(), time) - times_.begin());
  size_t key = next - 1;
  float span = times_[next] - times_[key];
  float t = span > 0 ? (time - times_[key]) / span : 1.0f;
  for (size_t c = 0; c < channels; ++c) {
    float from = values_[key * channels + c], to = values_[next * channels + c];
    const Curve& curve = curves_[key * channels + c];
    float f = t;
    if (curve.kind == CurveKind::Stepped) {
      f = 0;
    } else if (curve.kind == CurveKind::Bezier) {
      f = bezierFraction(curve, t);
    }
    out[c] = from + (to - from) * f;
  }
  return true;
}

}  // namespace skeleton
