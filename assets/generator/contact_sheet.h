#pragma once
// The reviewers' contact sheet: every generated picture as a thumbnail with its file name.

#include <string>
#include <utility>
#include <vector>

#include "assets/generator/canvas.h"

namespace gen {

/// Writes a PNG grid of the pictures (scaled to fit their cells, on a checkerboard so that
/// transparency shows) with each name under its picture; false when it cannot be written.
bool writeContactSheet(const std::vector<std::pair<std::string, const Canvas*>>& pictures,
                       const std::string& path);

}  // namespace gen
