#pragma once
// A picture in memory, kept once as premultiplied 32-bit ARGB pixels (the software back end draws
// from them and into them; the SDL back end keeps copies of its own, by serial and version). A
// picture file's pixels can be decoded on the worker pool while the frame thread goes on: its size
// is known from the file's header at once, and whatever first needs its pixels waits for the rest
// of the decoding.
//
// Every create function returns a new texture owned by the autorelease pool until the end of the
// frame (retain it to keep it), or null where its comment says so. Textures are made, drawn and
// read on the frame thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/geometry.h"
#include "platform/engine/ref.h"
#include "platform/engine/work_aside.h"

union pixman_image;

namespace engine {

class Texture : public Ref {
 public:
  /// A texture of `width` x `height` pixels from straight-alpha bytes (R G B A, row 0 at the
  /// top), or null for a bad size.
  static Texture* createWithPixels(int width, int height, std::vector<uint8_t> rgba);
  /// A transparent texture of `width` x `height` pixels, or null for a bad size.
  static Texture* createBlank(int width, int height);
  /// Decodes a PNG or JPG file (a full path); null when it cannot be read or decoded, or when its
  /// header gives a size over kMaxPictureSide (picture_header.h), which is refused before any
  /// decoding, as is one that would take the pictures held past kMaxHeldPicturePixels
  /// (picture_budget.h). When it answers null and `fault` is given, `fault` says why.
  static Texture* createFromFile(const std::string& fullPath, std::string* fault = nullptr);
  /// As createFromFile, but only the file's header is read and checked now; its pixels are
  /// decoded on the worker pool. When they then cannot be decoded (or decode to another size than
  /// the header gave), the texture keeps the header's size, shows the stand-in's look
  /// (picture_stand_in.h), and `broken` is told why, on the frame thread, when its pixels are
  /// first needed.
  static Texture* createDecodingAhead(const std::string& fullPath,
                                      std::function<void(const std::string&)> broken,
                                      std::string* fault = nullptr);
  /// Takes straight-alpha bytes as above, or none for a transparent picture; false for a size
  /// under 1 or over 16384 on a side, bytes that do not fill it exactly, or no memory.
  bool init(int width, int height, const std::vector<uint8_t>& rgba);
  /// An empty texture with a new serial(); init() gives it its pixels.
  Texture();
  /// Frees the pixels and every renderer's copy (a decoded picture's pixels on a worker); pixels
  /// still being decoded are freed by their worker once decoded.
  ~Texture() override;

  /// The size in pixels (known from the header at once for a picture decoded ahead).
  int getPixelsWide() const { return width_; }
  int getPixelsHigh() const { return height_; }
  /// The size in pixels as a Size.
  Size getContentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  /// The straight-alpha pixel at (x, y), row 0 at the top, as 0xRRGGBBAA; transparent black
  /// outside the picture.
  uint32_t pixelAt(int x, int y) const;
  /// The premultiplied pixels as a pixman image (PIXMAN_a8r8g8b8, row 0 at the top). Drawing into
  /// it must be followed by pixelsChanged(). Waits for pixels still being decoded; the texture
  /// keeps the image (null only when there was no memory for a stand-in's pixels).
  pixman_image* image() const {
    if (pending_) finishDecoding();
    return image_;
  }
  /// Whether its pixels are still being decoded aside (image() would wait for them).
  bool isDecoding() const;
  /// Moves its decoding ahead of the other work waiting for a worker.
  void hurryDecoding() const;
  /// Marks the pixels as changed: every renderer's copy is refreshed before its next use.
  void pixelsChanged() { ++version_; }
  /// Which pixels these are: a number no other texture of this run has had, and how many times
  /// they have changed. Together they name the pixels as they are now.
  uint64_t serial() const { return serial_; }
  unsigned version() const { return version_; }
  /// Whether every pixel is fully opaque (worked out once for each version of the pixels).
  bool isOpaque() const { return look().opaque; }
  /// The premultiplied pixel (as in image()) that every pixel is, when they are all one; nothing
  /// when they differ (worked out once for each version of the pixels).
  std::optional<uint32_t> onlyPixel() const { return look().onlyPixel; }
  /// The path it was loaded from (empty for pictures made in memory).
  const std::string& getPath() const { return path_; }

  /// The pixels with straight alpha, as 32-bit ARGB words row by row.
  std::vector<uint32_t> straightPixels() const;
  /// Calls `gone` with the serial of every texture destroyed from now on, until `unwatchDestroyed`
  /// is given the answer (for those that keep something of textures by serial).
  static int watchDestroyed(std::function<void(uint64_t serial)> gone);
  /// Stops the calls of a watch that watchDestroyed() answered.
  static void unwatchDestroyed(int watch);

 private:
  struct Unref {
    void operator()(pixman_image* image) const;
  };
  struct Decoded {
    std::unique_ptr<pixman_image, Unref> image;  // null when the decoder refused the file
    std::string fault;
  };
  struct Pending {
    WorkAside<Decoded> decoding;
    std::function<void(const std::string&)> broken;
  };
  /// Takes `image` (decoded from the file at `path`) as its pixels.
  void adopt(pixman_image* image, const std::string& path);
  /// Waits for the pixels decoded ahead and takes them.
  void finishDecoding() const;
  /// What the pixels are like as a whole, read in one pass for each version.
  struct Look {
    bool opaque = false;
    std::optional<uint32_t> onlyPixel;
  };
  const Look& look() const;
  int width_ = 0;
  int height_ = 0;
  mutable pixman_image* image_ = nullptr;
  mutable std::unique_ptr<Pending> pending_;  // pixels still being decoded
  std::string path_;
  long long heldPixels_ = 0;  // decoded from a file, counted in picture_budget.h
  uint64_t serial_;
  unsigned version_ = 0;
  mutable unsigned lookVersion_ = ~0u;  // the version look_ was worked out for
  mutable Look look_;
};

}  // namespace engine
