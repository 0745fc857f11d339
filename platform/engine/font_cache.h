#pragma once
// The TrueType fonts labels draw with: each path and size opened once and kept. The cache holds
// its own start of the TrueType library, so a caller's own start and end leave its fonts alone.
// All on the frame thread.

#include <SDL2/SDL_ttf.h>

#include <map>
#include <string>
#include <utility>

namespace engine {

class FontCache {
 public:
  /// The one cache, made on first use and never destroyed (fonts may be asked for while the process
  /// ends).
  static FontCache& instance();

  /// The font at `path` in `size` points, opened on its first use and owned by the cache until
  /// clear(); null (logged) when it cannot be opened or TrueType cannot start. A font that could
  /// not be opened is not tried again (nor logged again) until clear().
  TTF_Font* open(const std::string& path, int size);
  /// Closes every font and ends the cache's start of TrueType, as a new process finds them.
  void clear();

 private:
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
  bool started_ = false;
};

}  // namespace engine
