/*
 * Writes events as text lines to a file opened at construction, each stamped with the clock's time
 * and flushed at once. The first failed write stores its reason in error_, and that text turns
 * every later write into a no-op.
 */
#include "platform/desktop/trace_writer.h"

#include <cerrno>
#include <cstring>

#include "platform/engine/trace.h"

namespace desktop {

TraceWriter::TraceWriter(const std::string& path, std::function<double()> clock)
    : file_(std::fopen(path.c_str(), "w")), clock_(std::move(clock)) {}

TraceWriter::~TraceWriter() {
  // The installed closure holds this, so the sink is withdrawn before the file closes.
  if (installed_) engine::setTraceSink(nullptr);
  if (file_) std::fclose(file_);
}

void TraceWriter::write(std::string_view kind, std::string_view detail) {
  if (!file_ || failed()) return;
  std::string flat(detail);
  for (char& c : flat) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  // Cleared first, so an errno left by an earlier call is not reported as the cause.
  errno = 0;
  int written = std::fprintf(file_, "%.3f %.*s %s\n", clock_ ? clock_() : 0.0,
                             static_cast<int>(kind.size()), kind.data(), flat.c_str());
  if (written < 0 || std::fflush(file_) != 0) {
    error_ = errno != 0 ? std::strerror(errno) : "write failed";
  }
}

void TraceWriter::install() {
  installed_ = true;
  engine::setTraceSink(
      [this](std::string_view kind, std::string_view detail) { write(kind, detail); });
}

}  // namespace desktop
