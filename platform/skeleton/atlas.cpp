/*
 * Parses atlas text line by line into pages and the regions packed on them. A line with a colon
 * sets a property on the open region, or on the latest page if none is open; any other non-empty
 * line names a new page or region, and a blank line means that the next name is a page. A region
 * is checked and given its texture coordinates only when it closes, since its properties may come
 * in any order. The first failure logs a message and discards the whole atlas.
 */
#include "platform/skeleton/atlas.h"

#include <charconv>
#include <filesystem>

#include "platform/engine/files.h"
#include "platform/engine/log.h"

namespace skeleton {

namespace {

// Dropping the carriage return lets files with Windows line endings parse alike, and makes a line
// of mere whitespace count as blank. The result is a view into the caller's text.
std::string_view trim(std::string_view text) {
  size_t begin = text.find_first_not_of(" \t\r");
  if (begin == std::string_view::npos) return {};
  size_t end = text.find_last_not_of(" \t\r");
  return text.substr(begin, end - begin + 1);
}

// Returns at least one value, since empty text gives a single empty view; the property readers
// rely on this when they take `values[0]` unchecked. "2, 4" gives "2" and "4".
std::vector<std::string_view> splitValues(std::string_view text) {
  std::vector<std::string_view> values;
  while (true) {
    size_t comma = text.find(',');
    values.push_back(trim(text.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return values;
}

// The number must fill the whole text: "12" passes, but "12px" and an empty value fail.
bool toInt(std::string_view text, int& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

// The parser's state; each failure leaves a message and stops the parse.
class AtlasParser {
 public:
  // Keeps references to both strings, so they must outlive the parser.
  AtlasParser(const std::string& dir, const std::string& source) : dir_(dir), source_(source) {}

  std::shared_ptr<Atlas> run(std::string_view text) {
    auto atlas = std::make_shared<Atlas>();
    atlas_ = atlas.get();
    bool expectPage = true;
    while (!text.empty()) {
      size_t newline = text.find('\n');
      std::string_view line = trim(text.substr(0, newline));
      text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
      ++line_;
      if (line.empty()) {
        // Closing the region here also makes the properties that follow go to the page again.
        // Repeated blank lines do no harm, as nothing is open by then.
        if (!finishRegion()) return nullptr;
        expectPage = true;
        continue;
      }
      // The colon is looked for before names are considered, so a page or region name containing
      // one is read as a property.
      size_t colon = line.find(':');
      if (colon != std::string_view::npos) {
        if (atlas_->pages.empty()) {
          fail("a property before the first page");
          return nullptr;
        }
        std::string_view key = trim(line.substr(0, colon));
        std::vector<std::string_view> values = splitValues(line.substr(colon + 1));
        if (!(inRegion_ ? regionProperty(key, values) : pageProperty(key, values))) return nullptr;
        continue;
      }
      if (!finishRegion()) return nullptr;
      if (expectPage) {
        startPage(line);
        expectPage = false;
      } else {
        // The page size must be known before any region opens, because finishRegion tests against
        // it and divides by it.
        if (!finishPageHeader()) return nullptr;
        atlas_->regions.push_back({});
        atlas_->regions.back().name = std::string(line);
        atlas_->regions.back().page = static_cast<int>(atlas_->pages.size()) - 1;
        inRegion_ = true;
        // These flags belong to the open region alone; left set, they would let a region without a
        // position or size pass on the strength of the one before it.
        hasPosition_ = hasSize_ = hasOriginal_ = false;
      }
    }
    // The text may end without a blank line, so the last region is closed here.
    if (!finishRegion()) return nullptr;
    if (atlas_->pages.empty()) {
      fail("no pages");
      return nullptr;
    }
    // Catches pages that list no regions, which never went through finishPageHeader.
    for (const AtlasPage& page : atlas_->pages) {
      if (page.width <= 0 || page.height <= 0) {
        fail("page without a size");
        return nullptr;
      }
    }
    return atlas;
  }

 private:
  // Returns false so that callers can log and give up in one statement. The line number is where
  // the fault was noticed; for a region checked on closing, that is after its own properties.
  bool fail(const std::string& what) {
    engine::log("skeleton atlas %s, line %d: %s", source_.c_str(), line_, what.c_str());
    return false;
  }

  void startPage(std::string_view name) {
    AtlasPage page;
    page.name = std::string(name);
    // With a directory given, the picture's path is built beside it; otherwise the written name is
    // used unchanged.
    page.path = dir_.empty() ? page.name : (std::filesystem::path(dir_) / page.name).string();
    atlas_->pages.push_back(std::move(page));
    inRegion_ = false;
  }

  bool finishPageHeader() {
    const AtlasPage& page = atlas_->pages.back();
    if (page.width <= 0 || page.height <= 0) return fail("page without a size");
    return true;
  }

  // `out` must have room for `count` numbers. On failure it may be partly filled, so callers copy
  // from it only after success.
  bool ints(const std::vector<std::string_view>& values, size_t count, int* out) {
    if (values.size() != count) return fail("wrong number of values");
    for (size_t i = 0; i < count; ++i) {
      if (!toInt(values[i], out[i])) return fail("not a whole number");
    }
    return true;
  }

  // Unknown keys are accepted and ignored, so extra properties don't make an atlas unreadable.
  bool pageProperty(std::string_view key, const std::vector<std::string_view>& values) {
    AtlasPage& page = atlas_->pages.back();
    if (key == "size") {
      int size[2];
      if (!ints(values, 2, size)) return false;
      page.width = size[0];
      page.height = size[1];
    } else if (key == "format") {
      page.format = std::string(values[0]);
    } else if (key == "filter") {
      if (values.size() != 2) return fail("filter needs two values");
      page.minFilter = std::string(values[0]);
      page.magFilter = std::string(values[1]);
    } else if (key == "repeat") {
      // Each letter is looked for separately: "xy" repeats both ways, "x" only across, and a word
      // with neither letter repeats not at all.
      page.repeatX = values[0].find('x') != std::string_view::npos;
      page.repeatY = values[0].find('y') != std::string_view::npos;
    } else if (key == "pma") {
      page.premultipliedAlpha = values[0] == "true";
    }
    return true;
  }

  bool regionProperty(std::string_view key, const std::vector<std::string_view>& values) {
    AtlasRegion& region = atlas_->regions.back();
    int n[4];
    if (key == "xy") {
      if (!ints(values, 2, n)) return false;
      region.x = n[0];
      region.y = n[1];
      hasPosition_ = true;
    } else if (key == "size") {
      if (!ints(values, 2, n)) return false;
      region.width = n[0];
      region.height = n[1];
      hasSize_ = true;
    } else if (key == "bounds") {
      if (!ints(values, 4, n)) return false;
      region.x = n[0];
      region.y = n[1];
      region.width = n[2];
      region.height = n[3];
      // This one key stands in for both "xy" and "size", so it satisfies both requirements of
      // finishRegion.
      hasPosition_ = hasSize_ = true;
    } else if (key == "orig") {
      if (!ints(values, 2, n)) return false;
      region.originalWidth = n[0];
      region.originalHeight = n[1];
      hasOriginal_ = true;
    } else if (key == "offset") {
      if (!ints(values, 2, n)) return false;
      region.offsetX = n[0];
      region.offsetY = n[1];
    } else if (key == "offsets") {
      if (!ints(values, 4, n)) return false;
      region.offsetX = n[0];
      region.offsetY = n[1];
      region.originalWidth = n[2];
      region.originalHeight = n[3];
      // Marks the original size as given, which keeps finishRegion from replacing it with the
      // packed size.
      hasOriginal_ = true;
    } else if (key == "rotate") {
      if (values[0] == "true") {
        region.degrees = 90;
      } else if (values[0] == "false") {
        region.degrees = 0;
      } else if (!toInt(values[0], region.degrees) ||
                 (region.degrees != 0 && region.degrees != 90)) {
        return fail("rotate must be true, false, 0 or 90");
      }
    } else if (key == "index") {
      if (!ints(values, 1, n)) return false;
      region.index = n[0];
    }
    return true;
  }

  // Does nothing when no region is open, so it can be called at every possible boundary. Clearing
  // `inRegion_` first ensures that each region is processed once.
  bool finishRegion() {
    if (!inRegion_) return true;
    inRegion_ = false;
    AtlasRegion& region = atlas_->regions.back();
    std::string named = "region \"" + region.name + "\" ";
    if (!hasPosition_ || !hasSize_) return fail(named + "without a position and size");
    if (region.width < 0 || region.height < 0) return fail(named + "with a negative size");
    // Without an original size the picture is taken to have had no whitespace stripped, so the
    // packed size is the original one.
    if (!hasOriginal_) {
      region.originalWidth = region.width;
      region.originalHeight = region.height;
    }
    const AtlasPage& page = atlas_->pages[static_cast<size_t>(region.page)];
    // A turned region covers height x width pixels on its page.
    int pageWidth = region.degrees == 90 ? region.height : region.width;
    int pageHeight = region.degrees == 90 ? region.width : region.height;
    // Comparing with the space left beside the position, rather than adding position and size,
    // avoids integer overflow on huge values; the earlier tests for negative positions come first
    // to keep the subtraction in range.
    if (region.x < 0 || region.y < 0 || pageWidth > page.width - region.x ||
        pageHeight > page.height - region.y) {
      return fail(named + "outside its page");
    }
    // The box uses the size as it lies on the page. A turned region of 30 by 10 at x 50 on a page
    // 200 wide covers 10 pixels across, so `u` is 0.25 and `u2` is 0.3.
    region.u = static_cast<float>(region.x) / static_cast<float>(page.width);
    region.v = static_cast<float>(region.y) / static_cast<float>(page.height);
    region.u2 = static_cast<float>(region.x + pageWidth) / static_cast<float>(page.width);
    region.v2 = static_cast<float>(region.y + pageHeight) / static_cast<float>(page.height);
    return true;
  }

  const std::string& dir_;
  const std::string& source_;
  Atlas* atlas_ = nullptr;
  int line_ = 0;
  bool inRegion_ = false;
  bool hasPosition_ = false, hasSize_ = false, hasOriginal_ = false;
};

}  // namespace

std::shared_ptr<Atlas> Atlas::load(const std::string& path) {
  std::optional<std::string> text = engine::Files::instance().read(path);
  if (!text) {
    // The log line depends on firstReportOfMissing, but the result is null either way.
    if (engine::Files::instance().firstReportOfMissing(path)) {
      engine::log("skeleton atlas %s: cannot read the file", path.c_str());
    }
    return nullptr;
  }
  // Pages are resolved from the folder of the full path, while log lines keep the path as the
  // caller gave it.
  std::string full = engine::Files::instance().fullPathFor(path);
  return parse(*text, std::filesystem::path(full).parent_path().string(), path);
}

std::shared_ptr<Atlas> Atlas::parse(std::string_view text, const std::string& dir,
                                    const std::string& source) {
  return AtlasParser(dir, source).run(text);
}

// Searches in file order, so the first of several regions sharing a name wins. The pointer refers
// into `regions` and is invalidated if that vector reallocates.
const AtlasRegion* Atlas::findRegion(std::string_view name) const {
  for (const AtlasRegion& region : regions) {
    if (region.name == name) return &region;
  }
  return nullptr;
}

}  // namespace skeleton
