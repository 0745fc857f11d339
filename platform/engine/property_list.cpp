#include "platform/engine/property_list.h"

#include <plist/plist.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/files.h"
#include "platform/engine/log.h"

namespace engine {
namespace {

using Json = nlohmann::json;
using Fault = std::optional<std::string>;

const std::string kTooDeep = "nested deeper than " + std::to_string(kPropertyListMaxDepth);

bool isNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.' ||
         c == ':';
}

// Whether `rest` (what follows a '<' or a "</") starts with the name of a container element.
bool namesContainer(std::string_view rest) {
  for (std::string_view name : {"array", "dict"}) {
    if (rest.starts_with(name) && (rest.size() == name.size() || !isNameChar(rest[name.size()]))) {
      return true;
    }
  }
  return false;
}

// Whether `rest` (what follows a '<') opens a container that is not closed at once ("<dict/>").
bool opensContainer(std::string_view rest) {
  if (!namesContainer(rest)) return false;
  size_t after = rest.find_first_not_of(" \t\r\n", rest[0] == 'a' ? 5 : 4);
  return after == std::string_view::npos || !rest.substr(after).starts_with("/>");
}

// One past the end of the markup (comment, CDATA section, processing instruction, declaration or
// tag, quotes of either kind honoured) that starts at `at`; the text's end when it is not closed.
size_t endOfMarkup(std::string_view text, size_t at) {
  auto past = [&](std::string_view end, size_t from) {
    size_t found = text.find(end, from);
    return found == std::string_view::npos ? text.size() : found + end.size();
  };
  std::string_view rest = text.substr(at);
  if (rest.starts_with("<!--")) return past("-->", at + 4);
  if (rest.starts_with("<![CDATA[")) return past("]]>", at + 9);
  if (rest.starts_with("<?")) return past("?>", at + 2);
  if (rest.starts_with("<!")) {
    size_t close = past(">", at);
    size_t subset = text.substr(at, close - at).find('[');
    return subset == std::string_view::npos ? close : past(">", past("]", at + subset));
  }
  char quote = 0;
  for (size_t i = at + 1; i < text.size(); ++i) {
    char c = text[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return i + 1;
    }
  }
  return text.size();
}

// The parser and the tree it builds recurse once per level of arrays and dictionaries, so their
// depth is checked on the text first, in one pass that builds nothing. The count errs only on the
// deep side, whatever the parser makes of odd markup: every array or dictionary opened counts
// wherever it stands (even in a comment), and a close counts only where it is surely markup, not
// inside a comment, CDATA section, declaration, processing instruction or tag.
Fault xmlNestingFault(std::string_view text) {
  int depth = 0;
  size_t markupFrom = 0;  // where the text outside comments, tags and the like resumes
  for (size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
    std::string_view rest = text.substr(at + 1);
    if (opensContainer(rest) && ++depth > kPropertyListMaxDepth) return kTooDeep;
    if (at < markupFrom) continue;
    markupFrom = endOfMarkup(text, at);
    if (rest.starts_with('/') && namesContainer(rest.substr(1))) depth = std::max(0, depth - 1);
  }
  return std::nullopt;
}

// A binary list's objects refer to each other by number, so one object may be reached from many
// places (and is then copied into each) or from itself. Its reachable objects are walked once,
// without recursion, to bound both the depth and the number of values the tree would hold.
class BinaryScan {
 public:
  explicit BinaryScan(std::string_view data) : data_(data) {}

  Fault run() {
    constexpr size_t kTrailer = 32;
    if (data_.size() < 8 + kTrailer) return "truncated";
    size_t trailer = data_.size() - kTrailer;
    offsetSize_ = byte(trailer + 6);
    refSize_ = byte(trailer + 7);
    count_ = bigEndian(trailer + 8, 8);
    uint64_t top = bigEndian(trailer + 16, 8);
    table_ = bigEndian(trailer + 24, 8);
    if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8 || count_ == 0 ||
        count_ > data_.size() || top >= count_ || table_ > trailer ||
        count_ > (trailer - table_) / offsetSize_) {
      return "broken binary trailer";
    }
    state_.assign(count_, kUnseen);
    depth_.assign(count_, 0);
    values_.assign(count_, 0);
    return walk(top);
  }

 private:
  enum : uint8_t { kUnseen, kOpen, kDone };
  struct Frame {
    uint64_t object;
    size_t refs;     // where its references start
    uint64_t count;  // how many references it holds
    uint64_t next = 0;
    uint8_t depth = 1;
    uint64_t values = 1;
  };

  uint8_t byte(size_t at) const { return static_cast<uint8_t>(data_[at]); }
  uint64_t bigEndian(size_t at, size_t bytes) const {
    uint64_t value = 0;
    for (size_t i = 0; i < bytes; ++i) value = value << 8 | byte(at + i);
    return value;
  }

  // The element count of the object whose marker is at `at`, and where its elements start.
  Fault countOf(size_t at, uint64_t& count, size_t& start) const {
    count = byte(at) & 0xf;
    start = at + 1;
    if (count != 0xf) return std::nullopt;
    if (start >= table_ || byte(start) >> 4 != 0x1 || (byte(start) & 0xf) > 3) {
      return "broken object count";
    }
    size_t bytes = size_t{1} << (byte(start) & 0xf);
    if (start + 1 + bytes > table_) return "broken object count";
    count = bigEndian(start + 1, bytes);
    start += 1 + bytes;
    return std::nullopt;
  }

  // The parser aborts on a string or key holding a NUL (an ASCII byte or a UTF-16 unit of 0).
  Fault stringFault(size_t at, uint8_t type) const {
    uint64_t count = 0;
    size_t start = 0;
    if (Fault fault = countOf(at, count, start)) return fault;
    uint64_t unit = type == 0x6 ? 2 : 1;
    if (count > (table_ - start) / unit) return "broken object count";
    for (uint64_t i = 0; i < count; ++i) {
      bool nul = unit == 2 ? byte(start + 2 * i) == 0 && byte(start + 2 * i + 1) == 0
                           : byte(start + i) == 0;
      if (nul) return "a string holds a NUL byte";
    }
    return std::nullopt;
  }

  // Opens `object`: a container gets a frame, a plain value is done at once.
  Fault open(uint64_t object, std::vector<Frame>& stack) {
    uint64_t at = bigEndian(table_ + object * offsetSize_, offsetSize_);
    if (at < 8 || at >= table_) return "broken object offset";
    uint8_t type = byte(at) >> 4;
    if (type != 0xa && type != 0xc && type != 0xd) {
      if (type == 0x5 || type == 0x6) {
        if (Fault fault = stringFault(at, type)) return fault;
      }
      state_[object] = kDone;
      depth_[object] = 1;
      values_[object] = 1;
      return std::nullopt;
    }
    uint64_t count = 0;
    size_t refs = 0;
    if (Fault fault = countOf(at, count, refs)) return fault;
    if (type == 0xd) {
      if (count > std::numeric_limits<uint64_t>::max() / 2) return "broken object count";
      count *= 2;  // keys, then values
    }
    if (count > (table_ - refs) / refSize_) return "broken object count";
    if (stack.size() + 1 > static_cast<size_t>(kPropertyListMaxDepth)) return kTooDeep;
    state_[object] = kOpen;
    stack.push_back({object, refs, count});
    return std::nullopt;
  }

  Fault walk(uint64_t top) {
    std::vector<Frame> stack;
    if (Fault fault = open(top, stack)) return fault;
    while (!stack.empty()) {
      Frame& frame = stack.back();
      if (frame.next == frame.count) {
        state_[frame.object] = kDone;
        depth_[frame.object] = frame.depth;
        values_[frame.object] = frame.values;
        uint64_t done = frame.object;
        stack.pop_back();
        if (!stack.empty()) {
          if (Fault fault = merge(stack.back(), done, stack.size())) return fault;
        }
        continue;
      }
      uint64_t child = bigEndian(frame.refs + frame.next * refSize_, refSize_);
      ++frame.next;
      if (child >= count_) return "broken object reference";
      if (state_[child] == kOpen) return "holds itself";
      if (state_[child] == kUnseen) {
        if (Fault fault = open(child, stack)) return fault;
        if (state_[child] == kOpen) continue;
      }
      if (Fault fault = merge(stack.back(), child, stack.size())) return fault;
    }
    return std::nullopt;
  }

  // Adds a finished child to the frame at `level` (the root's frame is level 1).
  Fault merge(Frame& frame, uint64_t child, size_t level) {
    if (level + depth_[child] > static_cast<size_t>(kPropertyListMaxDepth)) return kTooDeep;
    frame.depth = std::max<uint8_t>(frame.depth, static_cast<uint8_t>(depth_[child] + 1));
    frame.values += values_[child];
    if (frame.values > kPropertyListMaxValues) {
      return "too many values (over " + std::to_string(kPropertyListMaxValues) + ")";
    }
    return std::nullopt;
  }

  std::string_view data_;
  size_t offsetSize_ = 0, refSize_ = 0;
  uint64_t count_ = 0, table_ = 0;
  std::vector<uint8_t> state_;
  std::vector<uint8_t> depth_;
  std::vector<uint64_t> values_;
};

Fault boundsFault(std::string_view content) {
  if (content.starts_with("bplist")) return BinaryScan(content).run();
  return xmlNestingFault(content);
}

// Builds `out` from the parsed list; the fault when the list cannot be carried over.
Fault convert(plist_t node, Json& out, int depth) {
  if (!node) return "broken list";
  if (depth > kPropertyListMaxDepth) return kTooDeep;
  switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
      uint8_t value = 0;
      plist_get_bool_val(node, &value);
      out = value != 0;
      return std::nullopt;
    }
    case PLIST_UINT: {
      uint64_t value = 0;
      plist_get_uint_val(node, &value);
      // Integers are stored unsigned; negative ones come back as their two's complement.
      if (value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
        out = static_cast<int64_t>(value);
      } else {
        out = value;
      }
      return std::nullopt;
    }
    case PLIST_REAL: {
      double value = 0;
      plist_get_real_val(node, &value);
      out = value;
      return std::nullopt;
    }
    case PLIST_STRING: {
      // Read by pointer and length: the library aborts copying out a string that holds a NUL.
      uint64_t length = 0;
      const char* value = plist_get_string_ptr(node, &length);
      if (value && std::memchr(value, '\0', length)) return "a string holds a NUL byte";
      out = value ? std::string(value, length) : std::string();
      return std::nullopt;
    }
    case PLIST_DATA: {
      char* value = nullptr;
      uint64_t length = 0;
      plist_get_data_val(node, &value, &length);
      out = value ? std::string(value, length) : std::string();
      std::free(value);
      return std::nullopt;
    }
    case PLIST_DATE: {
      int32_t seconds = 0, microseconds = 0;
      plist_get_date_val(node, &seconds, &microseconds);
      out = seconds + microseconds / 1e6;
      return std::nullopt;
    }
    case PLIST_ARRAY: {
      out = Json::array();
      uint32_t count = plist_array_get_size(node);
      for (uint32_t i = 0; i < count; ++i) {
        Json item;
        if (Fault fault = convert(plist_array_get_item(node, i), item, depth + 1)) return fault;
        out.push_back(std::move(item));
      }
      return std::nullopt;
    }
    case PLIST_DICT: {
      out = Json::object();
      plist_dict_iter iter = nullptr;
      plist_dict_new_iter(node, &iter);
      Fault fault;
      while (!fault) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(node, iter, &key, &value);
        if (!key) break;
        Json item;
        fault = convert(value, item, depth + 1);
        if (!fault) out[key] = std::move(item);
        std::free(key);
      }
      std::free(iter);
      return fault;
    }
    default:
      out = nullptr;
      return std::nullopt;
  }
}

}  // namespace

std::optional<nlohmann::json> parsePropertyList(const std::string& content, std::string* fault) {
  auto refuse = [&](std::string why) -> std::optional<nlohmann::json> {
    if (fault) *fault = std::move(why);
    return std::nullopt;
  };
  if (content.empty()) return refuse("empty");
  if (content.size() > std::numeric_limits<uint32_t>::max()) return refuse("too large");
  if (Fault bounds = boundsFault(content)) return refuse(std::move(*bounds));
  plist_t root = nullptr;
  plist_from_memory(content.data(), static_cast<uint32_t>(content.size()), &root);
  if (!root) return refuse("");
  std::unique_ptr<void, void (*)(plist_t)> owner(root, plist_free);
  Json out;
  if (Fault converted = convert(root, out, 1)) return refuse(std::move(*converted));
  return out;
}

std::optional<nlohmann::json> loadPropertyList(const std::string& name) {
  auto content = Files::instance().read(name);
  if (!content) {
    if (Files::instance().firstReportOfMissing(name)) log("missing asset: %s", name.c_str());
    return std::nullopt;
  }
  std::string fault;
  auto parsed = parsePropertyList(*content, &fault);
  if (!parsed) {
    if (fault.empty()) {
      log("broken property list: %s", name.c_str());
    } else {
      log("broken property list: %s (%s)", name.c_str(), fault.c_str());
    }
  }
  return parsed;
}

}  // namespace engine
