#pragma once
// The engine's debug log: printf-style lines to stderr, observable by tests and the trace.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Writes one formatted line to the log. The format is always ours; pass outside text through "%s".
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Collects every log line written while it lives (nested captures each see every line).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  /// Number of captured lines that contain `fragment`.
  int count(std::string_view fragment) const;
  bool contains(std::string_view fragment) const { return count(fragment) > 0; }
  void clear() { lines_.clear(); }

 private:
  friend void appendToCaptures(const std::string& line);
  std::vector<std::string> lines_;
};

/// Silences stderr output of the log (captures and the trace still see every line).
void setLogToStderr(bool enabled);

}  // namespace engine
