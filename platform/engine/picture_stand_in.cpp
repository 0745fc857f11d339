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
  read = true;
  readFor = folders;
  sizes.clear();
  std::optional<std::string> text = Files::instance().read(kSizesFile);
  if (!text) return sizes;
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
  return found->second;
}

Texture* makeStandInPicture(const std::string& name) {
  Size size = recordedPictureSize(name).value_or(Size(kStandInSide, kStandInSide));
  int width = static_cast<int>(size.width), height = static_cast<int>(size.height);
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  uint8_t* pixel = rgba.data();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x, pixel += 4) {
      bool edge = x < 2 || y < 2 || x >= width - 2 || y >= height - 2;
      bool light = (x / kCheckerSide + y / kCheckerSide) % 2 == 0;
      // Magenta and grey squares in a dark frame: never taken for a picture of the game.
      pixel[0] = edge ? 40 : light ? 230 : 110;
      pixel[1] = edge ? 40 : light ? 60 : 110;
      pixel[2] = edge ? 40 : light ? 200 : 110;
      pixel[3] = 255;
    }
  }
  return Texture::createWithPixels(width, height, std::move(rgba));
}

}  // namespace engine
