#pragma once
// The standard (Penner) easing curves: each maps progress 0..1 to eased progress, 0 to 0 and 1 to
// 1. Back and elastic curves leave 0..1 on the way.

namespace engine::ease {

/// progress^rate.
float in(float t, float rate);
/// progress^(1/rate).
float out(float t, float rate);
/// `in` over the first half and its mirror over the second.
float inOut(float t, float rate);

float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);

/// Exactly 0 at 0 and 1 at 1.
float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);

/// Overshoots backwards at the start, forwards at the end, or both.
float backIn(float t);
float backOut(float t);
float backInOut(float t);

/// Springs with the given period (0.3 is the usual one).
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);

}  // namespace engine::ease
