/*
 * Keeps two maps of pictures by name, the loaded ones and those set aside, with a name in at most
 * one of them at a time. A lookup that misses the first map takes the entry back from the second,
 * and only then reads a file. Purging moves whole entries the other way, so the cache's single
 * reference goes with them, and then trims what was set aside.
 */
#include "platform/engine/texture_cache.h"

#include <algorithm>
#include <vector>

#include "platform/engine/files.h"
#include "platform/engine/log.h"
#include "platform/engine/picture_stand_in.h"

namespace engine {

TextureCache& TextureCache::instance() {
  static TextureCache* cache = new TextureCache();
  return *cache;
}

Texture* TextureCache::addImage(const std::string& name) {
  auto found = textures_.find(name);
  if (found == textures_.end()) {
    auto aside = kept_.find(name);
    if (aside != kept_.end()) {
      found = textures_.insert(kept_.extract(aside)).position;
    }
  }
  if (found != textures_.end()) {
    Entry& entry = found->second;
    // Counts a scene once however often it asks: three loads in one scene leave `scenes` at 1, and
    // a load in the next makes it 2.
    if (entry.lastScene != scene_) {
      ++entry.scenes;
      entry.lastScene = scene_;
    }
    return entry.texture;
  }
  if (name.empty()) return nullptr;
  std::string path = Files::instance().fullPathFor(name);
  // Logged once; a stand-in of the picture's size keeps whatever is laid out on it working.
  auto broken = [name](const std::string& fault) {
    // Runs at once when the header is refused, or later when the pixels are first needed, hence
    // the copy of `name`.
    if (Files::instance().firstReportOfMissing(name)) {
      log("broken picture: %s (%s)", name.c_str(), fault.c_str());
    }
  };
  std::string fault;
  Texture* texture = nullptr;
  if (path.empty()) {
    if (Files::instance().firstReportOfMissing(name)) log("missing asset: %s", name.c_str());
  } else {
    texture = Texture::createDecodingAhead(path, broken, &fault);
    if (!texture) broken(fault);
  }
  if (!texture) texture = makeStandInPicture(name);
  // Without this reference the texture would go with the autorelease pool at the end of the frame.
  texture->retain();
  textures_[name] = {texture, 1, scene_};
  return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second.texture;
}

template <class Pick>
void TextureCache::setAside(Pick purged) {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // Taken first, because extracting moves `it` out of this map.
    auto next = std::next(it);
    if (purged(*it->second.texture)) kept_.insert(textures_.extract(it));
    it = next;
  }
  trimKept();
}

void TextureCache::removeAllTextures() {
  setAside([](const Texture&) { return true; });
}

void TextureCache::removeUnusedTextures() {
  // A count of 1 is the cache's own reference.
  setAside([](const Texture& texture) { return texture.referenceCount() == 1; });
}

void TextureCache::sceneReplaced() {
  ++scene_;
  removeUnusedTextures();
}

namespace {
// Uses the size from the header, so it never waits for decoding.
size_t bytesOf(const Texture& texture) {
  return static_cast<size_t>(texture.getPixelsWide()) * texture.getPixelsHigh() * 4;
}
}  // namespace

void TextureCache::trimKept() {
  using Item = Entries::iterator;
  std::vector<Item> unused;
  size_t inUse = 0;
  for (const auto& [name, entry] : textures_) inUse += bytesOf(*entry.texture);
  for (auto it = kept_.begin(); it != kept_.end(); ++it) {
    if (it->second.texture->referenceCount() == 1) {
      unused.push_back(it);
    } else {
      inUse += bytesOf(*it->second.texture);
    }
  }
  // With the default bounds, 10 MiB in use leaves min(16, 14) = 14 MiB; 24 MiB or more leaves 0,
  // the test keeping the unsigned subtraction from wrapping.
  size_t room = std::min(keptBytes_, pictureBytes_ > inUse ? pictureBytes_ - inUse : 0);
  std::sort(unused.begin(), unused.end(), [](Item a, Item b) {
    const Entry& x = a->second;
    const Entry& y = b->second;
    return x.scenes != y.scenes ? x.scenes > y.scenes : x.lastScene > y.lastScene;
  });
  size_t kept = 0;
  for (Item it : unused) {
    size_t bytes = bytesOf(*it->second.texture);
    if (kept + bytes <= room) {
      kept += bytes;
      // One too big doesn't end the pass: with room for 14, sizes 8, 7, 4 keep 8 and 4.
      continue;
    }
    it->second.texture->release();
    kept_.erase(it);
  }
}

void TextureCache::removeTextureForKey(const std::string& name) {
  for (Entries* entries : {&textures_, &kept_}) {
    auto it = entries->find(name);
    if (it == entries->end()) continue;
    it->second.texture->release();
    entries->erase(it);
  }
}

void TextureCache::releaseAll() {
  for (Entries* entries : {&textures_, &kept_}) {
    Entries all = std::move(*entries);
    // Both maps are emptied before any release, so whatever a texture's destruction calls finds no
    // entry of it.
    entries->clear();
    for (auto& [name, entry] : all) entry.texture->release();
  }
}

}  // namespace engine
