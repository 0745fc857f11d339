#pragma once
// Small pictures made on the fly for the drawing tests: PNG (or JPEG) files in a fresh temporary
// folder that is also the first asset search path.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/engine/color.h"
#include "platform/engine/files.h"

namespace drawing_test {

class PictureFolder {
 public:
  PictureFolder() {
    dir_ = std::filesystem::temp_directory_path() /
           ("zen_pictures_" + std::to_string(reinterpret_cast<uintptr_t>(this)) + "_" +
            std::to_string(SDL_GetPerformanceCounter()));
    std::filesystem::create_directories(dir_);
    saved_ = engine::Files::instance().searchPaths();
    engine::Files::instance().setSearchPaths({dir_.string()});
  }
  ~PictureFolder() {
    engine::Files::instance().setSearchPaths(saved_);
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  PictureFolder(const PictureFolder&) = delete;
  PictureFolder& operator=(const PictureFolder&) = delete;

  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  /// Writes `name` as a `width` x `height` PNG (JPEG when it ends in ".jpg"): the left half
  /// `left`, the right half `right`.
  std::string write(const std::string& name, int width, int height, engine::Color4B left,
                    engine::Color4B right) const {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < height; ++y) {
      auto* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
      for (int x = 0; x < width; ++x) {
        engine::Color4B c = x < width / 2 ? left : right;
        uint8_t* p = row + x * 4;
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
      }
    }
    if (name.ends_with(".jpg")) {
      IMG_SaveJPG(surface, path(name).c_str(), 95);
    } else {
      IMG_SavePNG(surface, path(name).c_str());
    }
    SDL_FreeSurface(surface);
    return name;
  }
  std::string write(const std::string& name, int width, int height, engine::Color4B fill) const {
    return write(name, width, height, fill, fill);
  }

 private:
  std::filesystem::path dir_;
  std::vector<std::string> saved_;
};

inline constexpr engine::Color4B kRed{255, 0, 0, 255};
inline constexpr engine::Color4B kGreen{0, 255, 0, 255};
inline constexpr engine::Color4B kBlue{0, 0, 255, 255};
inline constexpr engine::Color4B kWhite{255, 255, 255, 255};

/// 0xRRGGBBAA of a colour, to compare with pixel probes.
constexpr uint32_t packed(engine::Color4B c) {
  return static_cast<uint32_t>(c.r) << 24 | static_cast<uint32_t>(c.g) << 16 |
         static_cast<uint32_t>(c.b) << 8 | c.a;
}

}  // namespace drawing_test
