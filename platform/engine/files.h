#pragma once
// Finding and reading the game's files: the asset folder and the writable data directory.
// readRegularFile() may be called on any thread; Files is used on the frame thread only.

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

/// The largest asset file read whole (the generated pack's largest is under 2 MB).
inline constexpr size_t kMaxAssetFileBytes = 64u << 20;

/// The content of the regular file at `path` when it holds at most `limit` bytes. Anything else (no
/// such file, a folder, a FIFO, a device, a larger file, a read error) gives nothing, with the
/// reason in `why`. Never blocks on a file that is not a regular one.
std::optional<std::string> readRegularFile(const std::string& path, size_t limit, std::string& why);

class Files {
 public:
  /// The one file finder, made on first use and never destroyed before the process ends.
  static Files& instance();

  /// The asset folder (a list for tests that stack fixtures; the game uses exactly one).
  void setSearchPaths(std::vector<std::string> paths) { searchPaths_ = std::move(paths); }
  /// The folders names are looked for in, first first.
  const std::vector<std::string>& searchPaths() const { return searchPaths_; }
  /// Adds `path` after the other search paths.
  void addSearchPath(const std::string& path) { searchPaths_.push_back(path); }

  /// The full path of `name` within the first search path that holds it as a regular file; empty
  /// when none does. Only files inside a search path are ever named: a name that climbs out of
  /// it ("../x") or an absolute path elsewhere is refused (logged once), and nothing is looked
  /// for in the current directory. With no search path at all, only absolute names are found.
  std::string fullPathFor(const std::string& name) const;
  /// Whether `name` names a regular file inside the asset folder.
  bool exists(const std::string& name) const { return !fullPathFor(name).empty(); }
  /// The whole content of `name` (at most kMaxAssetFileBytes), or nothing when it cannot be found
  /// or read; a file found but refused is logged once with the reason.
  std::optional<std::string> read(const std::string& name) const;

  /// True the first time `name` is reported missing in this process, so that each missing file
  /// is logged once whoever looks for it.
  bool firstReportOfMissing(const std::string& name) const {
    return reportedMissing_.insert(name).second;
  }
  /// Forgets which names were reported missing (each test starts afresh).
  void forgetReportedMissing() { reportedMissing_.clear(); }

  /// The folder where the game may write (settings); created on first use.
  void setWritableDir(std::string dir) { writableDir_ = std::move(dir); }
  /// The writable folder, created (with its parents) when missing: the one set, else "zentavo" in
  /// $XDG_DATA_HOME, ~/.local/share or the temporary folder. Never empty.
  const std::string& writableDir();

 private:
  std::vector<std::string> searchPaths_;
  std::string writableDir_;
  mutable std::unordered_set<std::string> reportedMissing_;
};

}  // namespace engine
