#pragma once
// Writes a physics shape list of the pack: the PhysicsEditor Box2D property list ("bodies" with
// anchor points and fixtures of polygons or circles, in pixels; "metadata" with the pixels-to-
// metre ratio), from a manifest entry.

#include <nlohmann/json.hpp>

#include <string>

namespace gen {

/// Writes the entry's "name" into `dir`; false (with a message on stderr) when it cannot.
bool writeShapeList(const nlohmann::json& entry, const std::string& dir);

}  // namespace gen
