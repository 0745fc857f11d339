#pragma once
// Makes the pack's MP3 files with Debian's command-line tools, several at a time: sox for cue
// tones and music loops, espeak-ng for voice lines, lame for the MP3 encoding.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace gen {

/// One external program call: the program and its arguments.
using Command = std::vector<std::string>;

/// The calls that turn the sound entry into `dir`/name, using `work` for temporary WAV files.
std::vector<Command> soundCommands(const nlohmann::json& entry, const std::string& dir,
                                   const std::string& work, int serial);
/// Runs each job's calls in order (no shell), up to `parallel` jobs at once; false when any call
/// fails (the failing command is written to stderr).
bool runJobs(const std::vector<std::vector<Command>>& jobs, int parallel);

}  // namespace gen
