/*
 * Reads a manifest as JSON and appends its lists to the pack, first turning each ranged entry into
 * one entry per number. Calls for several manifests add up in order, without any check for
 * repeated names.
 */
#include "assets/generator/manifest.h"

#include <cstdio>
#include <fstream>

namespace gen {

namespace {

using nlohmann::json;

std::string replaceNumber(std::string text, int number) {
  const std::string digits = std::to_string(number);
  // The search resumes behind the inserted digits: "a%d_%d" with 7 becomes "a7_7".
  for (size_t at = text.find("%d"); at != std::string::npos; at = text.find("%d", at)) {
    text.replace(at, 2, digits);
    at += digits.size();
  }
  return text;
}

// Walks nested arrays and objects. Object keys stay as written, and numbers and booleans pass
// through unchanged.
json substitute(const json& value, int number) {
  if (value.is_string()) return replaceNumber(value.get<std::string>(), number);
  if (value.is_array() || value.is_object()) {
    json out = value;
    for (auto& item : out) item = substitute(item, number);
    return out;
  }
  return value;
}

}  // namespace

std::vector<json> expandEntries(const json& list) {
  std::vector<json> out;
  for (const json& entry : list) {
    if (!entry.contains("range")) {
      out.push_back(entry);
      continue;
    }
    int first = entry["range"][0], last = entry["range"][1];
    // Both ends are included, and a first above last gives no entries. With range [3, 5] and two
    // "vary" elements, 3 and 4 are varied and 5 is plain.
    for (int number = first; number <= last; ++number) {
      json one = entry;
      one.erase("range");
      one.erase("vary");
      one = substitute(one, number);
      one["index"] = number;
      if (entry.contains("vary") && number - first < int(entry["vary"].size())) {
        // A merge patch removes a key whose new value is null. It runs after "index" is set, so a
        // variation can replace that too.
        one.merge_patch(substitute(entry["vary"][number - first], number));
      }
      out.push_back(std::move(one));
    }
  }
  return out;
}

bool loadManifest(const std::string& path, Pack& pack) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "cannot read manifest %s\n", path.c_str());
    return false;
  }
  // With exceptions off, a syntax error yields a discarded value, tested next.
  json manifest = json::parse(in, nullptr, false);
  if (manifest.is_discarded() || !manifest.is_object()) {
    std::fprintf(stderr, "manifest %s is not a JSON object\n", path.c_str());
    return false;
  }
  auto add = [&](const char* key, std::vector<json>& into) {
    if (!manifest.contains(key)) return;
    for (json& entry : expandEntries(manifest[key])) into.push_back(std::move(entry));
  };
  add("pictures", pack.pictures);
  add("skeletons", pack.skeletons);
  add("particles", pack.particles);
  add("shapes", pack.shapes);
  add("sounds", pack.sounds);
  add("fonts", pack.fonts);
  return true;
}

}  // namespace gen
