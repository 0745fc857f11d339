#pragma once
// Pictures loaded by name, shared: each name is decoded once and kept until purged. Purging never
// frees a texture that a sprite still holds (textures are reference counted). When a scene is
// replaced, the pictures nothing holds any more stay decoded within a bound, those that more
// scenes have loaded (then the more recently loaded) first, so that the next scene to draw them
// again does not decode them again.

#include <cstddef>
#include <string>
#include <unordered_map>

#include "platform/engine/texture.h"

namespace engine {

class TextureCache {
 public:
  static TextureCache& instance();

  /// The texture of picture `name` (found through the asset search paths), loading it on first
  /// use; null for a missing or broken picture, which is logged once per name ("missing asset:
  /// NAME", or "broken picture: NAME (WHY)" for one that exists but cannot be decoded).
  Texture* addImage(const std::string& name);
  /// The cached texture of `name`, or null when it is not loaded.
  Texture* getTextureForKey(const std::string& name) const;
  /// Drops the cache's reference to every texture.
  void removeAllTextures();
  /// Drops the textures nothing but the cache holds.
  void removeUnusedTextures();
  /// At a scene change: drops the textures nothing but the cache holds beyond the bound's worth.
  void sceneReplaced();
  /// The bytes of pixels of textures nothing but the cache holds that sceneReplaced() keeps.
  void setKeptBytes(size_t bytes) { keptBytes_ = bytes; }
  static constexpr size_t kKeptBytes = 24u << 20;
  void removeTextureForKey(const std::string& name);
  size_t size() const { return textures_.size(); }

 private:
  struct Entry {
    Texture* texture;
    unsigned long scenes;     // how many scenes have loaded it
    unsigned long lastScene;  // the scene that last loaded it
  };
  std::unordered_map<std::string, Entry> textures_;
  unsigned long scene_ = 0;
  size_t keptBytes_ = kKeptBytes;
};

}  // namespace engine
