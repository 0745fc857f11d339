#pragma once
// Writes a particle list of the pack: the particle-designer property list (XML plist) with the
// emitter values of the manifest entry over sensible defaults, naming the entry's texture.

#include <nlohmann/json.hpp>

#include <string>

namespace gen {

/// Writes the entry's "name" into `dir`; false (with a message on stderr) when it cannot.
bool writeParticleList(const nlohmann::json& entry, const std::string& dir);

}  // namespace gen
