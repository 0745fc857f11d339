#pragma once
// Reads Apple property lists (XML or binary) into a JSON value: dictionaries become objects,
// arrays arrays, integers and reals numbers, strings strings, booleans booleans, dates numbers
// (seconds), and data blobs strings of their bytes.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

/// The property list in `name` (found through the search paths); nothing, with a log line, when
/// the file is missing or is not a property list.
std::optional<nlohmann::json> loadPropertyList(const std::string& name);

/// The same for a property list already in memory.
std::optional<nlohmann::json> parsePropertyList(const std::string& content);

}  // namespace engine
