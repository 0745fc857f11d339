#pragma once
// A texture atlas in the common text layout: pages (one picture each) holding named regions. An
// atlas is immutable once read and may be shared and read on any thread; load() and parse() log
// what they refuse, and so run on the frame thread.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace skeleton {

/// One page of the atlas: its picture and how it is sampled.
struct AtlasPage {
  std::string name;  // the picture's file name as written in the atlas
  std::string path;  // the picture's path, beside the atlas file
  int width = 0, height = 0;
  std::string format = "RGBA8888";
  std::string minFilter = "Nearest", magFilter = "Nearest";
  bool repeatX = false, repeatY = false;
  bool premultipliedAlpha = false;
};

/// One named region of a page.
struct AtlasRegion {
  std::string name;
  int page = 0;                  // index into Atlas::pages
  int x = 0, y = 0;              // top-left corner on the page, in pixels
  int width = 0, height = 0;     // packed size before rotation (whitespace stripped)
  int offsetX = 0, offsetY = 0;  // from the left and the bottom of the original picture
  int originalWidth = 0, originalHeight = 0;
  int degrees = 0;  // 0, or 90 when the region was turned to fit the page
  int index = -1;
  float u = 0, v = 0, u2 = 0, v2 = 0;  // texture coordinates of the region's box on the page
};

class Atlas {
 public:
  /// Reads and parses the atlas file found through engine::Files; null (and a log line) when the
  /// file is missing or malformed. Page pictures are resolved beside the atlas file.
  static std::shared_ptr<Atlas> load(const std::string& path);
  /// Parses atlas text; page pictures are resolved in `dir` (empty: as written). `source` names the
  /// text in log lines. Null (and a log line) when the text is malformed.
  static std::shared_ptr<Atlas> parse(std::string_view text, const std::string& dir,
                                      const std::string& source);

  std::vector<AtlasPage> pages;
  std::vector<AtlasRegion> regions;

  /// The first region with this name, owned by the atlas; null when none has it.
  const AtlasRegion* findRegion(std::string_view name) const;
};

}  // namespace skeleton
