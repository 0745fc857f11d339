#pragma once
// Pictures loaded by name, shared: each name is decoded once and kept until purged. Purging never
// frees a texture that a sprite still holds (textures are reference counted).
//
// A purged picture's name is forgotten, but its decoded pixels stay aside within a bound, so that
// the next scene to load it again does not decode it again: those that more scenes have loaded
// (then the more recently loaded) first. Pictures set aside that a sprite still holds cost nothing
// more and are always kept; the others beyond the bound, or beyond what the pictures in use leave
// of the total bound, are freed when a scene is replaced. All on the frame thread.

#include <cstddef>
#include <string>
#include <unordered_map>

#include "platform/engine/texture.h"

namespace engine {

class TextureCache {
 public:
  /// By default, at most this many bytes of pixels of purged pictures that nothing holds are
  /// kept aside, and only as far as the pictures in use leave room under kPictureBytes.
  static constexpr size_t kKeptBytes = 16u << 20;
  static constexpr size_t kPictureBytes = 24u << 20;

  /// The process-wide cache, made on first use and never destroyed.
  static TextureCache& instance();

  /// The texture of picture `name` (found through the asset search paths), loading it on first
  /// use. A missing or broken picture is logged once per name ("missing asset: NAME", or "broken
  /// picture: NAME (WHY)" for one that exists but cannot be decoded) and answered with a stand-in
  /// of its size (picture_stand_in.h); null only for an empty name. The cache keeps the texture
  /// (retain it to hold it past a purge); one found set aside is taken back without decoding it
  /// again.
  Texture* addImage(const std::string& name);
  /// The cached texture of `name` (the cache keeps it), or null when it is not loaded; never loads.
  Texture* getTextureForKey(const std::string& name) const;
  /// Forgets every name, setting the pixels aside within the bound.
  void removeAllTextures();
  /// Forgets the names of the textures nothing but the cache holds, setting their pixels aside
  /// within the bound.
  void removeUnusedTextures();
  /// Forgets `name` and frees its pixels, set aside ones too (once nothing else holds them).
  void removeTextureForKey(const std::string& name);
  /// At a scene change: forgets the names of the textures nothing holds, and frees the pixels set
  /// aside beyond the bound.
  void sceneReplaced();
  /// Frees everything, the pixels set aside too.
  void releaseAll();
  /// At most `kept` bytes of pixels set aside, and only as far as the pictures in use leave room
  /// under `total`.
  void setKeptBytes(size_t kept, size_t total = kPictureBytes) {
    keptBytes_ = kept;
    pictureBytes_ = total;
  }
  /// How many names are loaded now (pictures set aside not counted).
  size_t size() const { return textures_.size(); }

 private:
  struct Entry {
    Texture* texture;         // one reference the cache holds
    unsigned long scenes;     // how many scenes have loaded it
    unsigned long lastScene;  // the scene that last loaded it
  };
  using Entries = std::unordered_map<std::string, Entry>;
  /// Moves the entries of textures_ that `purged` picks into kept_.
  template <class Pick>
  void setAside(Pick purged);
  /// Frees the pixels set aside that nothing holds beyond the bound.
  void trimKept();

  Entries textures_;
  Entries kept_;  // purged, by name
  unsigned long scene_ = 0;
  size_t keptBytes_ = kKeptBytes;
  size_t pictureBytes_ = kPictureBytes;
};

}  // namespace engine
