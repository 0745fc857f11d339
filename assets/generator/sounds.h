#pragma once
// Makes the pack's MP3 files with Debian's command-line tools, several at a time: sox for cue
// tones, music loops and crowd noise, espeak-ng for voice lines, lame for the MP3 encoding.

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace gen {

/// One external program call: the program and its arguments.
using Command = std::vector<std::string>;

/// A unit of work that answers whether it succeeded.
using Job = std::function<bool()>;

/// The job that turns the sound entry into `dir`/name, using `work` for temporary WAV files. Its
/// program calls run without a shell; a failing call is written to stderr. A voice line with a
/// duration is spoken once to measure it and then at the rate that makes it fit. Every file is
/// normalised to the peak of its kind (voice, music or effect), so that the pack mixes as a
/// player expects.
Job soundJob(const nlohmann::json& entry, const std::string& dir, const std::string& work,
             int serial);
/// Runs the jobs, up to `parallel` at once; false when any of them fails.
bool runJobs(const std::vector<Job>& jobs, int parallel);

}  // namespace gen
