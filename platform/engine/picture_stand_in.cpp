/*
 * Builds a checkered texture for a picture name, in the size recorded for that name in a JSON
 * file, or as a default square when none is recorded. The sizes are parsed once per list of search
 * paths and kept in statics, which recordedPictureSize() reads under the lock.
 */
#include "platform/engine/picture_stand_in.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/engine/files.h"
#include "platform/engine/picture_header.h"

namespace engine {
namespace {

constexpr const char* kSizesFile = "picture-sizes.json";
constexpr int kCheckerSide = 16;

// The recorded sizes of the asset folder in use, read again when the folder changes. The caller
// holds sizesLock().
std::mutex& sizesLock() {
  static std::mutex lock;
  return lock;
}

const std::map<std::string, Size>& recordedSizes() {
  static std::vector<std::string> readFor;
  static std::map<std::string, Size> sizes;
  static bool read = false;
  const std::vector<std::string>& folders = Files::instance().searchPaths();
  if (read && readFor == folders) return sizes;
  // Set before the file is read, so a missing or malformed one leaves an empty map and is not
  // tried again until the search paths change.
  read = true;
  readFor = folders;
  sizes.clear();
  std::optional<std::string> text = Files::instance().read(kSizesFile);
  if (!text) return sizes;
  // With exceptions turned off, malformed text gives a discarded value, which is_object() refuses.
  nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
  if (!document.is_object()) return sizes;
  for (const auto& [name, size] : document.items()) {
    if (!size.is_array() || size.size() != 2 || !size[0].is_number_integer() ||
        !size[1].is_number_integer()) {
      continue;
    }
    auto width = size[0].get<int64_t>(), height = size[1].get<int64_t>();
    if (width < 1 || height < 1 || width > kMaxPictureSide || height > kMaxPictureSide) continue;
    sizes[name] = {static_cast<float>(width), static_cast<float>(height)};
  }
  return sizes;
}

}  // namespace

std::optional<Size> recordedPictureSize(const std::string& name) {
  std::lock_guard<std::mutex> hold(sizesLock());
  const std::map<std::string, Size>& sizes = recordedSizes();
  auto found = sizes.find(name);
  if (found == sizes.end()) return std::nullopt;
  // Copied out while the lock is held, since a later call may clear the map.
  return found->second;
}

std::vector<uint32_t> standInPixels(int width, int height) {
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  uint32_t* pixel = pixels.data();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      bool edge = x < 2 || y < 2 || x >= width - 2 || y >= height - 2;
      // At x 20, y 5 the sum is 1 + 0, odd, so grey; at x 20, y 20 it is 2, so magenta.
      bool light = (x / kCheckerSide + y / kCheckerSide) % 2 == 0;
      // Magenta and grey squares in a dark frame: never taken for a picture of the game.
      *pixel++ = edge ? 0xff282828u : light ? 0xffe63cc8u : 0xff6e6e6eu;
    }
  }
  return pixels;
}

Texture* makeStandInPicture(const std::string& name) {
  Size size = recordedPictureSize(name).value_or(Size(kStandInSide, kStandInSide));
  int width = static_cast<int>(size.width), height = static_cast<int>(size.height);
  std::vector<uint8_t> rgba;
  rgba.reserve(static_cast<size_t>(width) * height * 4);
  for (uint32_t argb : standInPixels(width, height)) {
    // Takes red, green, blue, then alpha out of 0xAARRGGBB: 0xffe63cc8 becomes the bytes e6, 3c,
    // c8, ff.
    for (int shift : {16, 8, 0, 24}) rgba.push_back(static_cast<uint8_t>(argb >> shift));
  }
  return Texture::createWithPixels(width, height, std::move(rgba));
}

}  // namespace engine
