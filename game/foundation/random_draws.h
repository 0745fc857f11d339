#pragma once
// Fractions drawn from the engine's 32-bit random source, the two ways the screens use.

/// A 32-bit draw divided by 2^32: in [0, 1).
float RandomFraction();
/// A 32-bit draw divided by 2^32 - 1: in [0, 1].
float RandomUnitFraction();
