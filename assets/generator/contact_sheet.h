#pragma once
// The reviewers' contact sheets: pictures as labelled thumbnails in a grid (every generated
// picture with its file name, or the frames of a scripted play with their scene and time).

#include <string>
#include <utility>
#include <vector>

#include "assets/generator/canvas.h"

namespace gen {

/// The grid: `columns` cells a row, each picture shrunk to fit a thumbnail box.
struct SheetLayout {
  int thumbWidth = 150, thumbHeight = 150, columns = 10;
};

/// Writes a PNG grid of the pictures (each scaled to fit its box, on a checkerboard so that
/// transparency shows) with each name under its picture; false when it cannot be written.
bool writeContactSheet(const std::vector<std::pair<std::string, const Canvas*>>& pictures,
                       const std::string& path, SheetLayout layout = {});

}  // namespace gen
