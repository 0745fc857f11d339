/*
 * Keeps finished pictures by key and counts frames to decide which to keep. A caller asks find()
 * first and turns to make() on a miss; endFrame() must close each frame, since its counter tells a
 * repeat from a first sighting. A key moves from seen_ to pictures_ once it is kept, and kept_
 * follows the pixels held.
 */
#include "platform/engine/picture_cache.h"

#include <functional>

namespace engine {

bool PictureCache::Key::operator==(const Key& other) const {
  return texture == other.texture && version == other.version && texels == other.texels &&
         transform == other.transform && sampling == other.sampling && width == other.width &&
         height == other.height && tint == other.tint;
}

size_t PictureCache::Hash::operator()(const Key& key) const {
  size_t h = std::hash<uint64_t>()(key.texture);
  // The 32-bit casts stop a negative value from spreading its sign into the upper half.
  auto mix = [&h](uint64_t value) {
    h ^= std::hash<uint64_t>()(value) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  };
  mix(key.version);
  for (int v : key.texels) mix(static_cast<uint32_t>(v));
  for (pixman_fixed_t v : key.transform) mix(static_cast<uint32_t>(v));
  mix(static_cast<uint64_t>(key.sampling) << 32 | key.tint);
  mix(static_cast<uint64_t>(key.width) << 32 | static_cast<uint32_t>(key.height));
  return h;
}

PictureCache::~PictureCache() {
  for (auto& [key, entry] : pictures_) pixman_image_unref(entry.picture.image);
}

const PictureCache::Picture* PictureCache::find(const Key& key) {
  auto found = pictures_.find(key);
  if (found == pictures_.end()) return nullptr;
  found->second.drawn = frame_;
  return &found->second.picture;
}

PictureCache::Picture* PictureCache::make(const Key& key) {
  auto [at, fresh] = seen_.try_emplace(key, frame_);
  // A key last seen in frame 7 qualifies in frame 8; a second request within frame 8 does not.
  bool again = !fresh && at->second + 1 == frame_;
  at->second = frame_;
  size_t pixels = static_cast<size_t>(key.width) * key.height;
  if (!again || key.width <= 0 || key.height <= 0 || kept_ + pixels > limit_) return nullptr;
  pixman_image_t* image =
      pixman_image_create_bits(PIXMAN_a8r8g8b8, key.width, key.height, nullptr, key.width * 4);
  if (!image) return nullptr;
  seen_.erase(at);
  kept_ += pixels;
  // The key must not be kept already, or the old image would be overwritten without being
  // released. The returned pointer survives later insertions, until the entry is erased.
  Entry& entry = pictures_[key];
  entry = {{image, false}, frame_};
  return &entry.picture;
}

void PictureCache::drop(Entry& entry) {
  kept_ -= static_cast<size_t>(pixman_image_get_width(entry.picture.image)) *
           pixman_image_get_height(entry.picture.image);
  pixman_image_unref(entry.picture.image);
}

void PictureCache::endFrame() {
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    if (it->second.drawn == frame_) {
      ++it;
      continue;
    }
    drop(it->second);
    it = pictures_.erase(it);
  }
  for (auto it = seen_.begin(); it != seen_.end();) {
    // Keys seen this frame stay, so the next frame can recognise them.
    it = it->second == frame_ ? std::next(it) : seen_.erase(it);
  }
  ++frame_;
}

}  // namespace engine
