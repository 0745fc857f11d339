#pragma once
// Numbers as a person types them on the command line and in scripts: plain decimals only, so that
// "0x10", " 3", "1e3" or "inf" are refused rather than read as something unexpected. A pure
// function: any thread may call it.

#include <string>

namespace desktop {

/// Whether `text` is a plain decimal: an optional minus, digits, and optionally a point followed
/// by digits (no sign of plus, no spaces, no exponent, no hexadecimal, no "inf" or "nan"). Its
/// value is `out`, which is left alone when it is not.
bool parseDecimal(const std::string& text, double& out);

}  // namespace desktop
