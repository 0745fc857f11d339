/*
 * Formats a log line once, then hands it to stderr (unless switched off), to the living captures
 * and to the trace. One mutex guards the capture list and the stderr switch; a capture joins the
 * list when built and leaves it when destroyed.
 */
#include "platform/engine/log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "platform/engine/trace.h"

namespace engine {
namespace {

std::mutex& logMutex() {
  static std::mutex mutex;
  return mutex;
}

std::vector<LogCapture*>& captures() {
  static std::vector<LogCapture*> list;
  return list;
}

bool& toStderr() {
  static bool enabled = true;
  return enabled;
}

}  // namespace

// The caller must hold logMutex(), as log() does, because this walks the shared list without
// locking.
void appendToCaptures(const std::string& line) {
  for (LogCapture* capture : captures()) capture->lines_.push_back(line);
}

void log(const char* format, ...) {
  char stack[1024];
  va_list args;
  va_start(args, format);
  // The first vsnprintf uses up args, so a second pass needs its own copy.
  va_list copy;
  va_copy(copy, args);
  int needed = std::vsnprintf(stack, sizeof stack, format, args);
  va_end(args);
  std::string line;
  if (needed < 0) {
    line = "(unprintable log line)";
  } else if (static_cast<size_t>(needed) < sizeof stack) {
    line.assign(stack, static_cast<size_t>(needed));
  } else {
    // 1023 characters still fit the stack buffer with their terminator; from 1024 on, the line is
    // formatted again at full length and the terminator's extra byte is cut off afterwards.
    line.resize(static_cast<size_t>(needed) + 1);
    std::vsnprintf(line.data(), line.size(), format, copy);
    line.resize(static_cast<size_t>(needed));
  }
  va_end(copy);
  {
    std::lock_guard<std::mutex> lock(logMutex());
    if (toStderr()) std::fprintf(stderr, "%s\n", line.c_str());
    appendToCaptures(line);
  }
  trace("log", line);
}

LogCapture::LogCapture() {
  std::lock_guard<std::mutex> lock(logMutex());
  captures().push_back(this);
}

LogCapture::~LogCapture() {
  std::lock_guard<std::mutex> lock(logMutex());
  auto& list = captures();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

int LogCapture::count(std::string_view fragment) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& l) {
    return l.find(fragment) != std::string::npos;
  }));
}

void setLogToStderr(bool enabled) {
  std::lock_guard<std::mutex> lock(logMutex());
  toStderr() = enabled;
}

}  // namespace engine
