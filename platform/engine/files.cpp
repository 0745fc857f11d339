/*
 * Turns asset names into paths inside the search folders, reads files whole under a size limit,
 * and picks the folder for saved data. Files::read() goes through fullPathFor() and then
 * readRegularFile(); both members report a bad name through the same set of reported names, so one
 * name is logged once between them.
 */
#include "platform/engine/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/engine/log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
// The error_code form does not throw: a path that cannot be examined counts as no regular file.
bool isRegularFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

// `path` in `dir` when, written out without "." and "..", it stays inside `dir`; else empty.
fs::path inside(const fs::path& dir, const fs::path& path) {
  // Works on the text of the paths alone. With the folder "/a/assets", "img/../x.png" becomes
  // "/a/assets/x.png", while "../x" gives the relative path "../x" and is refused for its leading
  // "..".
  fs::path root = dir.lexically_normal();
  fs::path full = (path.is_absolute() ? path : root / path).lexically_normal();
  fs::path relative = full.lexically_relative(root);
  if (relative.empty() || *relative.begin() == "..") return {};
  return full;
}
}  // namespace

std::optional<std::string> readRegularFile(const std::string& path, size_t limit,
                                           std::string& why) {
  // Opened without waiting, so that a FIFO with no writer cannot hold the game.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    why = std::strerror(errno);
    return std::nullopt;
  }
  struct stat status {};
  std::optional<std::string> content;
  // Type and size are asked of the open descriptor, not the path, so they describe the very file
  // that is read below.
  if (::fstat(fd, &status) != 0) {
    why = std::strerror(errno);
  } else if (!S_ISREG(status.st_mode)) {
    why = "not a regular file";
  } else if (static_cast<unsigned long long>(status.st_size) > limit) {
    why = "larger than the limit of " + std::to_string(limit) + " bytes";
  } else {
    // Read to the end, not to the measured size: a file that grows meanwhile stops at the limit.
    std::string text;
    char chunk[1 << 16];
    while (true) {
      ssize_t n = ::read(fd, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        why = std::strerror(errno);
        break;
      }
      if (n == 0) {
        // Content is filled only at the end of the file, so an error or an overrun part way never
        // returns a partial text.
        content = std::move(text);
        break;
      }
      text.append(chunk, static_cast<size_t>(n));
      // A file of exactly the limit passes; one that grows past it is dropped after at most one
      // chunk too many.
      if (text.size() > limit) {
        why = "larger than the limit of " + std::to_string(limit) + " bytes";
        break;
      }
    }
  }
  ::close(fd);
  return content;
}

Files& Files::instance() {
  static Files files;
  return files;
}

std::string Files::fullPathFor(const std::string& name) const {
  if (name.empty()) return {};
  // Without an asset folder (tools and tests reading files they name in full) there is no folder
  // to keep within.
  if (searchPaths_.empty()) {
    return fs::path(name).is_absolute() && isRegularFile(name) ? name : std::string();
  }
  // Set once the name lies inside some search folder, whether or not the file exists there. A name
  // that is merely absent is therefore not logged here but left to the caller, as layout() in the
  // label does.
  bool within = false;
  for (const std::string& dir : searchPaths_) {
    fs::path candidate = inside(dir, name);
    if (candidate.empty()) continue;
    within = true;
    if (isRegularFile(candidate)) return candidate.string();
  }
  if (!within && firstReportOfMissing(name)) {
    log("asset outside the asset folder refused: %s", name.c_str());
  }
  return {};
}

std::optional<std::string> Files::read(const std::string& name) const {
  std::string path = fullPathFor(name);
  if (path.empty()) return std::nullopt;
  std::string why;
  std::optional<std::string> content = readRegularFile(path, kMaxAssetFileBytes, why);
  if (!content && firstReportOfMissing(name)) {
    log("unreadable asset: %s (%s)", name.c_str(), why.c_str());
  }
  return content;
}

const std::string& Files::writableDir() {
  // An empty variable counts as unset. The choice is kept, so later changes to the environment
  // have no effect until the folder is set to empty.
  if (writableDir_.empty()) {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (dataHome && *dataHome) {
      writableDir_ = std::string(dataHome) + "/zentavo";
    } else if (home && *home) {
      writableDir_ = std::string(home) + "/.local/share/zentavo";
    } else {
      writableDir_ = (fs::temp_directory_path() / "zentavo").string();
    }
  }
  std::error_code error;
  // Runs on each call, so a folder deleted meanwhile is made again. A failure is not reported; the
  // path is returned all the same.
  fs::create_directories(writableDir_, error);
  return writableDir_;
}

}  // namespace engine
