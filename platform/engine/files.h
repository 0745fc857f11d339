#pragma once
// Finding and reading the game's files: asset search paths and the writable data directory.

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

class Files {
 public:
  static Files& instance();

  /// Folders searched in order for relative names (the generated asset pack first).
  void setSearchPaths(std::vector<std::string> paths) { searchPaths_ = std::move(paths); }
  const std::vector<std::string>& searchPaths() const { return searchPaths_; }
  void addSearchPath(const std::string& path) { searchPaths_.push_back(path); }

  /// The full path of `name`: itself when absolute; else the first search path holding it, else
  /// `name` itself when it is found as given; empty when no such file exists.
  std::string fullPathFor(const std::string& name) const;
  /// Whether `name` (relative to the search paths, or absolute) names an existing regular file.
  bool exists(const std::string& name) const { return !fullPathFor(name).empty(); }
  /// The whole content of `name`, or nothing when it cannot be found or read.
  std::optional<std::string> read(const std::string& name) const;

  /// True the first time `name` is reported missing in this process, so that each missing file
  /// is logged once whoever looks for it.
  bool firstReportOfMissing(const std::string& name) {
    return reportedMissing_.insert(name).second;
  }
  /// Forgets which names were reported missing (each test starts afresh).
  void forgetReportedMissing() { reportedMissing_.clear(); }

  /// The folder where the game may write (settings); created on first use.
  void setWritableDir(std::string dir) { writableDir_ = std::move(dir); }
  const std::string& writableDir();

 private:
  std::vector<std::string> searchPaths_;
  std::string writableDir_;
  std::unordered_set<std::string> reportedMissing_;
};

}  // namespace engine
