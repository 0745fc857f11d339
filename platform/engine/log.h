#pragma once
// The engine's debug log: printf-style lines to stderr, observable by tests and the trace. Lines
// reach stderr and the captures under a lock, so lines from several threads never interleave; but
// each line is traced too, and the trace belongs to the frame thread (trace.h), so other threads
// may log only while no trace sink is installed. Any thread may switch stderr off.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Writes one formatted line to stderr, every live capture and the trace. The format is always
/// ours; pass outside text through "%s".
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Collects every log line written while it lives (nested captures each see every line). Its
/// lines are read on the thread that made it, when no other thread writes to the log.
class LogCapture {
 public:
  /// Starts collecting.
  LogCapture();
  /// Stops collecting.
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  /// The lines collected so far, oldest first.
  const std::vector<std::string>& lines() const { return lines_; }
  /// Number of captured lines that contain `fragment`.
  int count(std::string_view fragment) const;
  /// Whether any captured line contains `fragment`.
  bool contains(std::string_view fragment) const { return count(fragment) > 0; }
  /// Forgets the lines collected so far.
  void clear() { lines_.clear(); }

 private:
  friend void appendToCaptures(const std::string& line);
  std::vector<std::string> lines_;
};

/// Silences stderr output of the log (captures and the trace still see every line).
void setLogToStderr(bool enabled);

}  // namespace engine
