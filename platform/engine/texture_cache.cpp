#include "platform/engine/texture_cache.h"

#include "platform/engine/files.h"
#include "platform/engine/log.h"
#include "platform/engine/picture_stand_in.h"

namespace engine {

TextureCache& TextureCache::instance() {
  static TextureCache* cache = new TextureCache();
  return *cache;
}

Texture* TextureCache::addImage(const std::string& name) {
  if (Texture* cached = getTextureForKey(name)) return cached;
  if (name.empty()) return nullptr;
  std::string path = Files::instance().fullPathFor(name);
  std::string fault;
  Texture* texture = path.empty() ? nullptr : Texture::createFromFile(path, &fault);
  if (!texture) {
    // Logged once; a stand-in of the picture's size keeps whatever is laid out on it working.
    if (Files::instance().firstReportOfMissing(name)) {
      if (path.empty()) {
        log("missing asset: %s", name.c_str());
      } else {
        log("broken picture: %s (%s)", name.c_str(), fault.c_str());
      }
    }
    texture = makeStandInPicture(name);
  }
  texture->retain();
  textures_[name] = texture;
  return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeAllTextures() {
  auto textures = std::move(textures_);
  textures_.clear();
  for (auto& [name, texture] : textures) texture->release();
}

void TextureCache::removeUnusedTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second->referenceCount() == 1) {
      it->second->release();
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::removeTextureForKey(const std::string& name) {
  auto it = textures_.find(name);
  if (it == textures_.end()) return;
  it->second->release();
  textures_.erase(it);
}

}  // namespace engine
