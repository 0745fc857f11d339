/*
 * Opens each font once per path and size, starting TrueType on the first request and ending it in
 * clear().
 */
#include "platform/engine/font_cache.h"

#include "platform/engine/log.h"

namespace engine {

FontCache& FontCache::instance() {
  // Never destroyed: fonts may still be asked for while the process ends.
  static auto* cache = new FontCache();
  return *cache;
}

TTF_Font* FontCache::open(const std::string& path, int size) {
  auto key = std::make_pair(path, size);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  if (!started_) {
    if (TTF_Init() != 0) {
      log("label: no TrueType support: %s", TTF_GetError());
      return nullptr;
    }
    started_ = true;
  }
  TTF_Font* font = TTF_OpenFont(path.c_str(), size);
  if (!font) log("label: cannot open font %s: %s", path.c_str(), TTF_GetError());
  // A null is stored as well, which is how a failure is remembered. A failed TTF_Init() returns
  // earlier and is tried again next time.
  fonts_[key] = font;
  return font;
}

void FontCache::clear() {
  for (auto& [key, font] : fonts_) {
    // Fonts must be closed before TTF_Quit() ends the library.
    if (font) TTF_CloseFont(font);
  }
  fonts_.clear();
  if (started_) TTF_Quit();
  started_ = false;
}

}  // namespace engine
