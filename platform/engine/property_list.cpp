#include "platform/engine/property_list.h"

#include <plist/plist.h>

#include <cstdlib>
#include <limits>
#include <memory>

#include "platform/engine/files.h"
#include "platform/engine/log.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Deep property lists are refused rather than risking the stack.
constexpr int kMaxDepth = 64;

bool convert(plist_t node, Json& out, int depth) {
  if (!node || depth > kMaxDepth) return false;
  switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
      uint8_t value = 0;
      plist_get_bool_val(node, &value);
      out = value != 0;
      return true;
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
      return true;
    }
    case PLIST_REAL: {
      double value = 0;
      plist_get_real_val(node, &value);
      out = value;
      return true;
    }
    case PLIST_STRING: {
      char* value = nullptr;
      plist_get_string_val(node, &value);
      out = value ? std::string(value) : std::string();
      std::free(value);
      return true;
    }
    case PLIST_DATA: {
      char* value = nullptr;
      uint64_t length = 0;
      plist_get_data_val(node, &value, &length);
      out = value ? std::string(value, length) : std::string();
      std::free(value);
      return true;
    }
    case PLIST_DATE: {
      int32_t seconds = 0, microseconds = 0;
      plist_get_date_val(node, &seconds, &microseconds);
      out = seconds + microseconds / 1e6;
      return true;
    }
    case PLIST_ARRAY: {
      out = Json::array();
      uint32_t count = plist_array_get_size(node);
      for (uint32_t i = 0; i < count; ++i) {
        Json item;
        if (!convert(plist_array_get_item(node, i), item, depth + 1)) return false;
        out.push_back(std::move(item));
      }
      return true;
    }
    case PLIST_DICT: {
      out = Json::object();
      plist_dict_iter iter = nullptr;
      plist_dict_new_iter(node, &iter);
      bool ok = true;
      while (ok) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(node, iter, &key, &value);
        if (!key) break;
        Json item;
        ok = convert(value, item, depth + 1);
        if (ok) out[key] = std::move(item);
        std::free(key);
      }
      std::free(iter);
      return ok;
    }
    default:
      out = nullptr;
      return true;
  }
}

}  // namespace

std::optional<nlohmann::json> parsePropertyList(const std::string& content) {
  if (content.empty() || content.size() > std::numeric_limits<uint32_t>::max()) return std::nullopt;
  plist_t root = nullptr;
  plist_from_memory(content.data(), static_cast<uint32_t>(content.size()), &root);
  if (!root) return std::nullopt;
  std::unique_ptr<void, void (*)(plist_t)> owner(root, plist_free);
  Json out;
  if (!convert(root, out, 0)) return std::nullopt;
  return out;
}

std::optional<nlohmann::json> loadPropertyList(const std::string& name) {
  auto content = Files::instance().read(name);
  if (!content) {
    if (Files::instance().firstReportOfMissing(name)) log("missing asset: %s", name.c_str());
    return std::nullopt;
  }
  auto parsed = parsePropertyList(*content);
  if (!parsed) log("broken property list: %s", name.c_str());
  return parsed;
}

}  // namespace engine
