#pragma once
// The desktop --trace file: one line per observable event, "T kind detail", T in simulated
// seconds. Used on the frame thread, where the engine traces.

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace desktop {

class TraceWriter {
 public:
  /// Writes to `path` (created or emptied); isOpen() tells whether that worked.
  /// `clock` gives the simulated time of each line.
  TraceWriter(const std::string& path, std::function<double()> clock);
  /// Closes the file and, when installed, removes itself as the trace sink.
  ~TraceWriter();
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  /// Whether the file could be created.
  bool isOpen() const { return file_ != nullptr; }
  /// Whether a line could not be written (a full disk, /dev/full); the writer then stops writing.
  bool failed() const { return !error_.empty(); }
  /// Why the write failed, empty when none did.
  const std::string& error() const { return error_; }
  /// Writes one line; line breaks inside the detail become blanks.
  void write(std::string_view kind, std::string_view detail);
  /// Makes this writer the engine's trace sink until it is destroyed.
  void install();

 private:
  std::FILE* file_;
  std::function<double()> clock_;
  bool installed_ = false;
  std::string error_;
};

}  // namespace desktop
