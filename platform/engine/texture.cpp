#include "platform/engine/texture.h"

#include <SDL2/SDL_image.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <pixman.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <utility>

#include "platform/engine/files.h"
#include "platform/engine/picture_budget.h"
#include "platform/engine/picture_header.h"
#include "platform/engine/picture_stand_in.h"

namespace engine {
namespace {
// Those told of each texture destroyed, by the number watchDestroyed answered.
std::vector<std::pair<int, std::function<void(uint64_t)>>>& destroyedWatchers() {
  static auto* watchers = new std::vector<std::pair<int, std::function<void(uint64_t)>>>();
  return *watchers;
}

// Frees the pixels of a picture decoded from a file, which only its texture holds, on a worker:
// handing megabytes back to the system can wait there for the memory map that decoding workers
// are growing, which would stall the frame.
void freeAside(pixman_image_t* image) {
  if (image) WorkerPool::instance().runFirst([image] { pixman_image_unref(image); });
}

void ensureImageInit() {
  static bool done = false;
  if (!done) {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
#if defined(__GLIBC__)
    // Pictures are decoded on worker threads, each allocating from an arena of its own that
    // would keep freed pixels as the process's memory: blocks of a picture's size come straight
    // from the system instead, and go back to it when freed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    done = true;
  }
}

uint32_t premultiplied(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  // Adding 127 rounds to the nearest value: colour 255 at alpha 128 gives (32640 + 127) / 255 =
  // 128. A colour never ends above its alpha.
  auto times = [a](uint32_t c) { return (c * a + 127) / 255; };
  return a << 24 | times(r) << 16 | times(g) << 8 | times(b);
}

// A premultiplied ARGB pixel as straight 0xAARRGGBB.
uint32_t straight(uint32_t argb) {
  uint32_t a = argb >> 24;
  // Opaque pixels need no change and alpha 0 has no colour left to recover; returning here also
  // keeps the division below from dividing by zero.
  if (a == 255 || a == 0) return a ? argb : 0;
  // Premultiplying loses precision, so the way back is approximate: 200 at alpha 128 is stored as
  // 100 and returns as (25500 + 64) / 128 = 199. The cap keeps a colour stored above its alpha
  // from spilling into the next channel.
  auto divide = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
  return a << 24 | divide(argb >> 16 & 0xff) << 16 | divide(argb >> 8 & 0xff) << 8 |
         divide(argb & 0xff);
}
}  // namespace

Texture* Texture::createWithPixels(int width, int height, std::vector<uint8_t> rgba) {
  return createAutoreleased<Texture>(width, height, rgba);
}

Texture* Texture::createBlank(int width, int height) {
  return createAutoreleased<Texture>(width, height, std::vector<uint8_t>());
}

namespace {
// The decoded pixels of a picture whose header is `header`.
long long pixelCount(const PictureHeader& header) {
  return static_cast<long long>(header.width) * header.height;
}

// Reads a picture file (a regular file within the asset size bound), checks its header and counts
// its pixels as held; nothing, with why in `fault`, when it cannot be read, its header is refused
// or its pixels would pass the bound of all the pictures held at once.
std::optional<PictureHeader> readPictureFile(const std::string& fullPath, std::string& bytes,
                                             std::string& fault) {
  std::string why;
  std::optional<std::string> read = readRegularFile(fullPath, kMaxAssetFileBytes, why);
  if (!read) {
    fault = "cannot be read: " + why;
    return std::nullopt;
  }
  bytes = std::move(*read);
  std::optional<PictureHeader> header = readPictureHeader(bytes, fault);
  if (!header || !holdPicturePixels(pixelCount(*header), fault)) return std::nullopt;
  return header;
}

// Decodes one picture file's bytes, whose header was read and accepted, into premultiplied
// pixels; null, with why in `fault`, when the decoder refuses them. Safe on any thread.
pixman_image_t* decodePicture(const std::string& bytes, const PictureHeader& header,
                              std::string& fault) {
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  const char* kind = header.kind == PictureHeader::Kind::Png ? "PNG" : "JPG";
  SDL_Surface* loaded = source ? IMG_LoadTyped_RW(source, 1, kind) : nullptr;
  if (!loaded) {
    fault = std::string("cannot be decoded: ") + IMG_GetError();
    return nullptr;
  }
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) {
    fault = std::string("cannot be converted: ") + SDL_GetError();
    return nullptr;
  }
  pixman_image_t* image =
      pixman_image_create_bits(PIXMAN_a8r8g8b8, argb->w, argb->h, nullptr, argb->w * 4);
  if (image) {
    auto* out = reinterpret_cast<uint32_t*>(pixman_image_get_data(image));
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(
          static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch);
      for (int x = 0; x < argb->w; ++x) {
        uint32_t p = row[x];
        *out++ = premultiplied(p >> 16 & 0xff, p >> 8 & 0xff, p & 0xff, p >> 24);
      }
    }
    SDL_UnlockSurface(argb);
  } else {
    fault = "no memory for its pixels";
  }
  SDL_FreeSurface(argb);
  return image;
}
}  // namespace

Texture* Texture::createFromFile(const std::string& fullPath, std::string* fault) {
  std::string bytes, why;
  std::optional<PictureHeader> header = readPictureFile(fullPath, bytes, why);
  ensureImageInit();
  if (!header) {
    if (fault) *fault = std::move(why);
    return nullptr;
  }
  PictureHold hold(pixelCount(*header));
  pixman_image_t* image = decodePicture(bytes, *header, why);
  if (!image) {
    if (fault) *fault = std::move(why);
    return nullptr;
  }
  auto* texture = new Texture();
  texture->autorelease();
  texture->adopt(image, fullPath);
  texture->heldPixels_ = hold.keep();
  return texture;
}

Texture* Texture::createDecodingAhead(const std::string& fullPath,
                                      std::function<void(const std::string&)> broken,
                                      std::string* fault) {
  auto bytes = std::make_shared<std::string>();
  std::string why;
  std::optional<PictureHeader> header = readPictureFile(fullPath, *bytes, why);
  if (!header) {
    if (fault) *fault = std::move(why);
    return nullptr;
  }
  ensureImageInit();
  WorkAside<Decoded> decoding([bytes, kind = *header] {
    Decoded decoded;
    decoded.image.reset(decodePicture(*bytes, kind, decoded.fault));
    return decoded;
  });
  auto* texture = new Texture();
  texture->autorelease();
  texture->width_ = header->width;
  texture->height_ = header->height;
  texture->path_ = fullPath;
  texture->heldPixels_ = pixelCount(*header);
  texture->pending_ = std::make_unique<Pending>(Pending{std::move(decoding), std::move(broken)});
  return texture;
}

bool Texture::isDecoding() const {
  return pending_ && !pending_->decoding.done();
}

void Texture::hurryDecoding() const {
  if (pending_) pending_->decoding.hurry();
}

void Texture::finishDecoding() const {
  std::unique_ptr<Pending> pending = std::move(pending_);
  Decoded decoded = pending->decoding.take();
  if (decoded.image && pixman_image_get_width(decoded.image.get()) == width_ &&
      pixman_image_get_height(decoded.image.get()) == height_) {
    image_ = decoded.image.release();
    return;
  }
  if (decoded.image) {
    decoded.image.reset();
    decoded.fault = "decoded to another size than its header gives";
  }
  // The picture keeps the size its header gave, so that what is laid out on it still works, and
  // shows as a stand-in.
  image_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, width_, height_, nullptr, width_ * 4);
  if (image_) {
    std::vector<uint32_t> look = standInPixels(width_, height_);
    std::copy(look.begin(), look.end(), reinterpret_cast<uint32_t*>(pixman_image_get_data(image_)));
  }
  if (pending->broken) pending->broken(decoded.fault);
}

void Texture::adopt(pixman_image* image, const std::string& path) {
  width_ = pixman_image_get_width(image);
  height_ = pixman_image_get_height(image);
  image_ = image;
  path_ = path;
}

bool Texture::init(int width, int height, const std::vector<uint8_t>& rgba) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return false;
  size_t count = static_cast<size_t>(width) * height;
  if (!rgba.empty() && rgba.size() != count * 4) return false;
  image_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, nullptr, width * 4);
  if (!image_) return false;
  width_ = width;
  height_ = height;
  if (!rgba.empty()) {
    auto* out = reinterpret_cast<uint32_t*>(pixman_image_get_data(image_));
    for (size_t i = 0; i < count; ++i) {
      const uint8_t* p = &rgba[i * 4];
      out[i] = premultiplied(p[0], p[1], p[2], p[3]);
    }
  }
  return true;
}

void Texture::Unref::operator()(pixman_image* image) const {
  pixman_image_unref(image);
}

Texture::Texture() {
  static std::atomic<uint64_t> made{0};
  serial_ = ++made;
}

const Texture::Look& Texture::look() const {
  if (lookVersion_ != version_) {
    look_ = {};
    if (image()) {
      const auto* bits = reinterpret_cast<const uint32_t*>(pixman_image_get_data(image_));
      size_t count = static_cast<size_t>(width_) * height_;
      uint32_t first = count ? bits[0] : 0;
      bool opaque = true, one = true;
      // Read only until both are known.
      for (size_t i = 0; i < count && (opaque || one); ++i) {
        opaque = opaque && bits[i] >= 0xff000000u;
        one = one && bits[i] == first;
      }
      look_.opaque = opaque;
      if (one && count) look_.onlyPixel = first;
    }
    lookVersion_ = version_;
  }
  return look_;
}

Texture::~Texture() {
  releasePicturePixels(heldPixels_);
  // Pixels not yet decoded are never decoded; those being decoded are freed where they finish.
  if (pending_) {
    if (std::optional<Decoded> decoded = pending_->decoding.abandon()) {
      freeAside(decoded->image.release());
    }
  }
  if (heldPixels_ > 0) {
    freeAside(image_);
  } else if (image_) {
    pixman_image_unref(image_);
  }
  for (const auto& [watch, gone] : destroyedWatchers()) gone(serial_);
}

uint32_t Texture::pixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const auto* bits = reinterpret_cast<const uint32_t*>(pixman_image_get_data(image()));
  uint32_t argb = straight(bits[static_cast<size_t>(y) * width_ + x]);
  return argb << 8 | argb >> 24;
}

std::vector<uint32_t> Texture::straightPixels() const {
  const auto* bits = reinterpret_cast<const uint32_t*>(pixman_image_get_data(image()));
  std::vector<uint32_t> argb(bits, bits + static_cast<size_t>(width_) * height_);
  for (uint32_t& p : argb) p = straight(p);
  return argb;
}

int Texture::watchDestroyed(std::function<void(uint64_t serial)> gone) {
  static int made = 0;
  destroyedWatchers().emplace_back(++made, std::move(gone));
  return made;
}

void Texture::unwatchDestroyed(int watch) {
  std::erase_if(destroyedWatchers(), [watch](const auto& entry) { return entry.first == watch; });
}

}  // namespace engine
