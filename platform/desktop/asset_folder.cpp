/*
 * Returns an explicit folder at once, unchecked; otherwise reads the /proc/self/exe link for the
 * program's path, builds two candidates from its directory and tries them in order.
 */
#include "platform/desktop/asset_folder.h"

#include <filesystem>
#include <system_error>

namespace desktop {
namespace fs = std::filesystem;

std::vector<std::string> packFoldersFor(const std::string& program) {
  fs::path folder = fs::path(program).parent_path();
  return {(folder / ZEN_PACK_BESIDE_PROGRAM).lexically_normal().string(),
          (folder / ZEN_PACK_INSTALLED).lexically_normal().string()};
}

std::string chooseAssetFolder(const std::string& given, std::string& error) {
  if (!given.empty()) return given;
  std::error_code code;
  fs::path program = fs::read_symlink("/proc/self/exe", code);
  if (code) {
    error = "cannot tell where the program lies (" + code.message() + "); give --assets DIR";
    return {};
  }
  std::vector<std::string> folders = packFoldersFor(program.string());
  for (const std::string& folder : folders) {
    // Passing the error code keeps a failed check from throwing: an unreadable candidate counts as
    // absent and the next is tried.
    if (fs::is_directory(folder, code)) return folder;
  }
  error = "no asset pack at " + folders[0] + " or " + folders[1] + "; give --assets DIR";
  return {};
}

}  // namespace desktop
