#pragma once
// Writes pictures as PNG files.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Writes `width` x `height` straight-alpha RGBA bytes (row 0 at the top) to `path` as PNG; false,
/// and logged, when it cannot. On the frame thread, as the log wants.
bool writePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);

}  // namespace engine
