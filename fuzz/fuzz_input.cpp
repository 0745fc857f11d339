#include "fuzz/fuzz_input.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/engine/log.h"

namespace fuzzing {
namespace fs = std::filesystem;

std::string asText(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

void quietLog() {
  static const bool quiet = [] {
    engine::setLogToStderr(false);
    return true;
  }();
  (void)quiet;
}

namespace {

const std::string kPrefix = "zen-fuzz-";

// A fuzzing process that crashed or was stopped at the end of a run never removed its folder.
void removeFoldersOfEndedProcesses(const fs::path& base) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(base, error)) {
    std::string name = entry.path().filename().string();
    if (!name.starts_with(kPrefix)) continue;
    char* end = nullptr;
    long pid = std::strtol(name.c_str() + kPrefix.size(), &end, 10);
    if (*end != '\0' || pid <= 0) continue;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
      fs::remove_all(entry.path(), error);
    }
  }
}

// Made on construction, removed with everything in it when the process ends normally.
struct ScratchFolder {
  ScratchFolder() {
    // Memory-backed when the machine has it: the settings store syncs every file it saves.
    std::error_code error;
    fs::path base =
        fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
    removeFoldersOfEndedProcesses(base);
    path = (base / (kPrefix + std::to_string(::getpid()))).string();
    fs::remove_all(path, error);
    if (!fs::create_directories(path, error)) {
      std::fprintf(stderr, "fuzz: cannot make the scratch folder %s\n", path.c_str());
      std::abort();
    }
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  std::string path;
};

}  // namespace

const std::string& scratchFolder() {
  static const ScratchFolder folder;
  return folder.path;
}

void writeFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "fuzz: cannot write %s\n", path.c_str());
    std::abort();
  }
}

}  // namespace fuzzing
