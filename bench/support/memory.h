#pragma once
// The memory this process holds, as the kernel counts it.

#include <fstream>
#include <string>

namespace bench {

/// A field of /proc/self/status in megabytes ("VmRSS" now, "VmHWM" at most since the last
/// resetPeak()).
inline double megabytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::stod(line.substr(line.find(':') + 1)) / 1024.0;
  }
  return 0;
}

/// Starts a new peak for VmHWM.
inline void resetPeak() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

}  // namespace bench
