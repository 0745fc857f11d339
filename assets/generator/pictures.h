#pragma once
// Draws one picture of the pack from its manifest entry: the entry's kind chooses the drawing
// (button, background, contestant figure, flag, light cone, wheel, ...), its size, colours,
// caption and layout values (tip, horizon, hole) shape it.

#include <nlohmann/json.hpp>

#include <memory>

#include "assets/generator/canvas.h"

namespace gen {

/// A new canvas of the entry's "size" holding the drawing that its "kind" names; an unknown kind
/// draws a captioned panel so that the file still exists with the right size.
std::unique_ptr<Canvas> drawPicture(const nlohmann::json& entry);

}  // namespace gen
