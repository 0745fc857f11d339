/*
 * Turns asset names into paths and contents, and picks the folder for saved data, through one
 * shared object. read() goes by way of fullPathFor(), so both see the same search order: the
 * folders in searchPaths_, then the name as given. Lookup failures come back as an empty string or
 * nullopt.
 */
#include "platform/engine/files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

namespace {
bool isRegularFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}
}  // namespace

Files& Files::instance() {
  static Files files;
  return files;
}

std::string Files::fullPathFor(const std::string& name) const {
  if (name.empty()) return {};
  fs::path path(name);
  if (path.is_absolute()) return isRegularFile(path) ? name : std::string();
  for (const std::string& dir : searchPaths_) {
    fs::path candidate = fs::path(dir) / path;
    if (isRegularFile(candidate)) return candidate.string();
  }
  if (isRegularFile(path)) return name;
  return {};
}

std::optional<std::string> Files::read(const std::string& name) const {
  std::string path = fullPathFor(name);
  if (path.empty()) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  // An empty file gives an empty string, not nullopt: copying no characters sets failbit on
  // content, while the test below looks at in.
  content << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(content).str();
}

const std::string& Files::writableDir() {
  // A folder given to setWritableDir() beforehand wins, since the environment is consulted only
  // while the path is empty.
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
  fs::create_directories(writableDir_, error);
  return writableDir_;
}

}  // namespace engine
