#pragma once
// What every fuzz target shares: the input as text, the engine's log kept off stderr, and one
// scratch folder per process for readers that only read files from disk.

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzing {

/// The fuzzer's bytes as a string (any bytes, NULs included).
std::string asText(const uint8_t* data, size_t size);

/// Turns the engine's log lines off stderr (the lines are still formatted), once per process.
void quietLog();

/// A folder of this process's own, made on first use and removed when the process ends.
const std::string& scratchFolder();

/// Replaces the file `path` with `content`; aborts when it cannot, since the target would then
/// test nothing.
void writeFile(const std::string& path, const std::string& content);

}  // namespace fuzzing
