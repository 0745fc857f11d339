#pragma once
// Keyed values over time with linear, stepped or Bézier easing between keys. A timeline is built
// while its file is read and only read after: any thread may read it.

#include <cstdint>
#include <vector>

namespace skeleton {

/// How a value moves from one key to the next: straight, held until the next key, or along a Bézier
/// curve.
enum class CurveKind : uint8_t { Linear, Stepped, Bezier };

/// The easing from one key to the next for one channel; Bézier handles are normalised: x is the
/// fraction of the time between the keys, y the fraction of the change of the value.
struct Curve {
  CurveKind kind = CurveKind::Linear;
  float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;
};

/// A timeline of `channels` values per key (1 for a rotation, 2 for x and y, 4 for a colour).
class CurveTimeline {
 public:
  /// An empty timeline of `channels` values a key.
  explicit CurveTimeline(int channels) : channels_(channels) {}

  /// Appends a key; keys must come in increasing time. `curves` gives the easing of each channel
  /// towards the next key (ignored for the last key).
  void addKey(float time, const float* values, const Curve* curves);

  /// Writes the value of each channel at `time` to `out`; false (and `out` untouched) before the
  /// first key. After the last key the last values hold.
  bool valueAt(float time, float* out) const;

 private:
  int channels_;
  std::vector<float> times_;
  std::vector<float> values_;
  std::vector<Curve> curves_;
};

/// The eased fraction (0..1) of a Bézier curve at the time fraction `t` (0..1); a pure function.
float bezierFraction(const Curve& curve, float t);

}  // namespace skeleton
