#include "platform/engine/temporary_file.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

namespace {
// Whether process `pid` still runs (one we may not signal runs too).
bool running(pid_t pid) {
  return ::kill(pid, 0) == 0 || errno == EPERM;
}
}  // namespace

int createTemporaryFile(const std::string& prefix, std::string& path) {
  path = prefix + std::to_string(::getpid()) + ".XXXXXX";
  // mkostemp creates with O_CREAT | O_EXCL: an existing file or link is never opened.
  return ::mkostemp(path.data(), O_CLOEXEC);
}

int removeStaleTemporaryFiles(const std::string& folder, const std::string& prefix) {
  int removed = 0;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    if (!name.starts_with(prefix)) continue;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    pid_t pid = 0;
    auto [rest, failure] = std::from_chars(first, last, pid);
    if (failure != std::errc() || rest == first || pid <= 0) continue;
    if (rest != last && *rest != '.' && *rest != '-') continue;
    if (pid == ::getpid() || running(pid)) continue;
    if (::unlink(it->path().c_str()) == 0) ++removed;
  }
  return removed;
}

}  // namespace engine
