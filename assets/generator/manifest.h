#pragma once
// Reading the asset manifests: every manifest is a JSON object with the lists "pictures",
// "skeletons", "particles", "shapes", "sounds" and "fonts"; an entry whose "name" holds "%d" and
// that has a "range" [first, last] stands for one entry per number, with "%d" in its text fields
// replaced and the matching element of its "vary" list merged over it.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace gen {

struct Pack {
  std::vector<nlohmann::json> pictures, skeletons, particles, shapes, sounds, fonts;
};

/// The entries of one list of a manifest with every pattern expanded, in manifest order.
std::vector<nlohmann::json> expandEntries(const nlohmann::json& list);
/// Adds the expanded entries of the manifest file to the pack; false (with a message on stderr)
/// when the file cannot be read or parsed.
bool loadManifest(const std::string& path, Pack& pack);

}  // namespace gen
