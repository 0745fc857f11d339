#pragma once
// Reads Apple property lists (XML or binary) into a JSON value: dictionaries become objects,
// arrays arrays, integers and reals numbers, strings strings, booleans booleans, dates numbers
// (seconds), and data blobs strings of their bytes. parsePropertyList() may be called on any
// thread; loadPropertyList() reads through Files, on the frame thread.

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

/// Lists nested deeper than this (a value inside a dictionary or array is one level below it, the
/// root is level 1) are refused before anything is built; real lists are two to six deep.
inline constexpr int kPropertyListMaxDepth = 64;
/// Lists that would expand to more values than this (a binary list may share one value from many
/// places) are refused before anything is built.
inline constexpr uint64_t kPropertyListMaxValues = 1'000'000;

/// The property list in `name` (found through the search paths); nothing, with one log line, when
/// the file is missing, is not a property list or is beyond the bounds above.
std::optional<nlohmann::json> loadPropertyList(const std::string& name);

/// The same for a property list already in memory, without logging; when it answers nothing and
/// `fault` is given, `fault` says why in a few words.
std::optional<nlohmann::json> parsePropertyList(const std::string& content,
                                                std::string* fault = nullptr);

}  // namespace engine
