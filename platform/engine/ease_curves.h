#pragma once
// The standard (Penner) easing curves: each maps progress 0..1 to eased progress, 0 to 0 and 1 to
// 1. Back and elastic curves leave 0..1 on the way. Pure functions: any thread may call them.

namespace engine::ease {

/// progress^rate.
float in(float t, float rate);
/// progress^(1/rate).
float out(float t, float rate);
/// `in` over the first half and its mirror over the second.
float inOut(float t, float rate);

/// Quarter sine waves: sineIn starts slow, sineOut ends slow, sineInOut does both.
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);

/// 2^(10(t - 1)) and its mirrors, made exactly 0 at 0 and 1 at 1.
float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);

/// The back curves: each overshoots backwards at the start, forwards at the end, or both.
float backIn(float t);
float backOut(float t);
float backInOut(float t);

/// The elastic curves: each springs with the given period (0.3 is the usual one).
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);

}  // namespace engine::ease
