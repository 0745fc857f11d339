#pragma once
// Pictures loaded by name, shared: each name is decoded once and kept until purged. Purging never
// frees a texture that a sprite still holds (textures are reference counted).

#include <string>
#include <unordered_map>

#include "platform/engine/texture.h"

namespace engine {

class TextureCache {
 public:
  static TextureCache& instance();

  /// The texture of picture `name` (found through the asset search paths), loading it on first
  /// use. A missing or broken picture is logged once per name ("missing asset: NAME", or "broken
  /// picture: NAME (WHY)" for one that exists but cannot be decoded) and answered with a stand-in
  /// of its size (picture_stand_in.h); null only for an empty name.
  Texture* addImage(const std::string& name);
  /// The cached texture of `name`, or null when it is not loaded.
  Texture* getTextureForKey(const std::string& name) const;
  /// Drops the cache's reference to every texture.
  void removeAllTextures();
  /// Drops the textures nothing but the cache holds.
  void removeUnusedTextures();
  void removeTextureForKey(const std::string& name);
  size_t size() const { return textures_.size(); }

 private:
  std::unordered_map<std::string, Texture*> textures_;
};

}  // namespace engine
