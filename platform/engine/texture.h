#pragma once
// A picture in memory: straight-alpha RGBA pixels, row 0 at the top, and a copy on each SDL
// renderer that draws it, made when first drawn and refreshed when the pixels change.

#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/geometry.h"
#include "platform/engine/ref.h"

namespace engine {

class Texture : public Ref {
 public:
  /// A texture of `width` x `height` pixels (4 bytes each, R G B A), or null for a bad size.
  static Texture* createWithPixels(int width, int height, std::vector<uint8_t> rgba);
  /// Decodes a PNG or JPG file (a full path); null when it cannot be read or decoded, or when its
  /// header gives a size over kMaxPictureSide (picture_header.h), which is refused before any
  /// decoding. When it answers null and `fault` is given, `fault` says why.
  static Texture* createFromFile(const std::string& fullPath, std::string* fault = nullptr);
  bool init(int width, int height, std::vector<uint8_t> rgba);
  ~Texture() override;

  int getPixelsWide() const { return width_; }
  int getPixelsHigh() const { return height_; }
  Size getContentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  /// The pixel at (x, y), row 0 at the top; transparent black outside the picture.
  uint32_t pixelAt(int x, int y) const;
  /// Replaces the pixels (same size); every renderer's copy is refreshed before its next use.
  void setPixels(std::vector<uint8_t> rgba);
  /// Changes the pixels in place through `edit` (the size stays); copies are refreshed as above.
  template <class Edit>
  void editPixels(Edit&& edit) {
    edit(pixels_);
    ++version_;
  }
  /// The path it was loaded from (empty for pictures made in memory).
  const std::string& getPath() const { return path_; }

  /// This texture on `renderer`, made or refreshed as needed; null when SDL cannot make it.
  SDL_Texture* sdlTexture(SDL_Renderer* renderer) const;
  /// Destroys every texture's copy on `renderer` (called before the renderer goes).
  static void forgetRenderer(SDL_Renderer* renderer);

 private:
  struct Copy {
    SDL_Renderer* renderer;
    SDL_Texture* texture;
    unsigned version;
  };
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
  std::string path_;
  unsigned version_ = 0;
  mutable std::vector<Copy> copies_;
};

}  // namespace engine
