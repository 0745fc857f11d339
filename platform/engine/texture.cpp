#include "platform/engine/texture.h"

#include <SDL2/SDL_image.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <unordered_set>

#include "platform/engine/picture_header.h"

namespace engine {
namespace {
std::unordered_set<const Texture*>& liveTextures() {
  static auto* live = new std::unordered_set<const Texture*>();
  return *live;
}

void ensureImageInit() {
  static bool done = false;
  if (!done) {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    done = true;
  }
}
}  // namespace

Texture* Texture::createWithPixels(int width, int height, std::vector<uint8_t> rgba) {
  return createAutoreleased<Texture>(width, height, std::move(rgba));
}

Texture* Texture::createFromFile(const std::string& fullPath, std::string* fault) {
  auto refuse = [&](std::string why) -> Texture* {
    if (fault) *fault = std::move(why);
    return nullptr;
  };
  std::ifstream in(fullPath, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in) return refuse("cannot be read");
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    return refuse("too large a file");
  }
  std::string headerFault;
  std::optional<PictureHeader> header = readPictureHeader(bytes, headerFault);
  if (!header) return refuse(headerFault);

  ensureImageInit();
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  const char* kind = header->kind == PictureHeader::Kind::Png ? "PNG" : "JPG";
  SDL_Surface* loaded = source ? IMG_LoadTyped_RW(source, 1, kind) : nullptr;
  if (!loaded) return refuse(std::string("cannot be decoded: ") + IMG_GetError());
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return refuse(std::string("cannot be converted: ") + SDL_GetError());
  std::vector<uint8_t> pixels(static_cast<size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(pixels.data() + static_cast<size_t>(y) * rgba->w * 4,
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  Texture* texture = createWithPixels(rgba->w, rgba->h, std::move(pixels));
  SDL_FreeSurface(rgba);
  if (texture) texture->path_ = fullPath;
  return texture;
}

bool Texture::init(int width, int height, std::vector<uint8_t> rgba) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
    return false;
  }
  width_ = width;
  height_ = height;
  pixels_ = std::move(rgba);
  liveTextures().insert(this);
  return true;
}

Texture::~Texture() {
  for (const Copy& copy : copies_) SDL_DestroyTexture(copy.texture);
  liveTextures().erase(this);
}

uint32_t Texture::pixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
         static_cast<uint32_t>(p[2]) << 8 | p[3];
}

void Texture::setPixels(std::vector<uint8_t> rgba) {
  if (rgba.size() != pixels_.size()) return;
  pixels_ = std::move(rgba);
  ++version_;
}

SDL_Texture* Texture::sdlTexture(SDL_Renderer* renderer) const {
  Copy* copy = nullptr;
  for (Copy& c : copies_) {
    if (c.renderer == renderer) copy = &c;
  }
  if (!copy) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, width_, height_);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_UpdateTexture(texture, nullptr, pixels_.data(), width_ * 4);
    copies_.push_back({renderer, texture, version_});
    return texture;
  }
  if (copy->version != version_) {
    SDL_UpdateTexture(copy->texture, nullptr, pixels_.data(), width_ * 4);
    copy->version = version_;
  }
  return copy->texture;
}

void Texture::forgetRenderer(SDL_Renderer* renderer) {
  for (const Texture* texture : liveTextures()) {
    auto& copies = texture->copies_;
    for (size_t i = copies.size(); i-- > 0;) {
      if (copies[i].renderer == renderer) {
        SDL_DestroyTexture(copies[i].texture);
        copies.erase(copies.begin() + static_cast<long>(i));
      }
    }
  }
}

}  // namespace engine
