#pragma once
// The software back end's store of pictures already brought to the screen: a texture's texels as
// one quad drew them (moved, scaled or turned, filtered and tinted), kept while frame after frame
// draws them again the same way, so that such a quad costs one plain copy instead of a filtered
// pass. A quad is kept from the second frame in a row that draws it; what a frame does not draw
// is dropped at its end, and the pixels kept stay under a limit.

#include <pixman.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace engine {

/// Owned and used by one software back end, on the thread that draws with it.
class PictureCache {
 public:
  /// How one quad is brought to the screen: which pixels (texture serial and version), which of
  /// its texels, through which transform and sampling, into a box of which size, tinted how.
  struct Key {
    uint64_t texture = 0;
    unsigned version = 0;
    std::array<int, 4> texels{};  // x0, y0, x1, y1
    std::array<pixman_fixed_t, 6> transform{};
    int sampling = 0;  // the caller's own code for filter and edges
    int width = 0, height = 0;
    uint32_t tint = 0;  // 0xRRGGBBAA
    /// Whether the two keys name the same drawing.
    bool operator==(const Key& other) const;
  };
  /// A kept picture; its image is owned by the cache.
  struct Picture {
    pixman_image_t* image;  // premultiplied a8r8g8b8, width x height
    bool opaque;
  };

  /// At most `pixels` pixels kept at a time.
  explicit PictureCache(size_t pixels) : limit_(pixels) {}
  /// Frees every kept picture.
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  /// The picture kept for `key` (owned by the cache until a frame does not draw it), marked as
  /// drawn this frame; null when none is kept.
  const Picture* find(const Key& key);
  /// For a key that find() did not answer: a fresh picture for the caller to fill (then to set
  /// its `opaque`) when the previous frame drew the key too and the limit leaves room; null
  /// otherwise, and the key is remembered as drawn this frame.
  Picture* make(const Key& key);
  /// Ends a frame: drops the pictures and the keys it did not draw.
  void endFrame();
  /// The pixels of the pictures kept now.
  size_t pixelsKept() const { return kept_; }

 private:
  struct Hash {
    size_t operator()(const Key& key) const;
  };
  struct Entry {
    Picture picture;
    unsigned long drawn;  // the frame that last drew it
  };
  void drop(Entry& entry);

  size_t limit_;
  size_t kept_ = 0;
  unsigned long frame_ = 1;
  std::unordered_map<Key, Entry, Hash> pictures_;
  std::unordered_map<Key, unsigned long, Hash> seen_;  // keys drawn but not kept, and when
};

}  // namespace engine
