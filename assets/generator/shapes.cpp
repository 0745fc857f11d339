/*
 * Builds a property list tree of physics bodies from a manifest entry and hands it to
 * writePropertyList for saving. Each body holds its anchor point and an array of fixtures made by
 * fixtureOf, which writes positions and polygon corners through pointString. Every node is
 * attached to its parent, so the single root owns the whole tree and writePropertyList releases it
 * all.
 */
#include "assets/generator/shapes.h"

#include <plist/plist.h>

#include <sstream>

#include "assets/generator/plist_file.h"

namespace gen {

namespace {

using nlohmann::json;

// Points are stored as text, not as numbers: [0.5, 0.5] becomes "{0.5,0.5}". The stream keeps its
// default six significant digits.
plist_t pointString(const json& point) {
  std::ostringstream text;
  text << "{" << point[0].get<double>() << "," << point[1].get<double>() << "}";
  return plist_new_string(text.str().c_str());
}

// Missing fields get defaults: category 1 with mask 65535, all 16 bits set, lets such fixtures
// collide with one another.
plist_t fixtureOf(const json& fixture) {
  plist_t out = plist_new_dict();
  plist_dict_set_item(out, "density", plist_new_real(fixture.value("density", 1.0)));
  plist_dict_set_item(out, "friction", plist_new_real(fixture.value("friction", 0.5)));
  plist_dict_set_item(out, "restitution", plist_new_real(fixture.value("restitution", 0.0)));
  plist_dict_set_item(out, "filter_categoryBits", plist_new_uint(fixture.value("category", 1)));
  plist_dict_set_item(out, "filter_maskBits", plist_new_uint(fixture.value("mask", 65535)));
  plist_dict_set_item(out, "filter_groupIndex", plist_new_uint(fixture.value("group", 0)));
  plist_dict_set_item(out, "isSensor", plist_new_bool(fixture.value("sensor", false)));
  plist_dict_set_item(out, "id", plist_new_string(fixture.value("id", "").c_str()));
  // A "circle" key decides the type and any polygons are then ignored. Without it "polygons" must
  // be present, as the const lookup cannot add it.
  if (fixture.contains("circle")) {
    plist_dict_set_item(out, "fixture_type", plist_new_string("CIRCLE"));
    plist_t circle = plist_new_dict();
    plist_dict_set_item(circle, "radius", plist_new_real(fixture["circle"]["radius"]));
    plist_dict_set_item(circle, "position", pointString(fixture["circle"]["position"]));
    plist_dict_set_item(out, "circle", circle);
  } else {
    plist_dict_set_item(out, "fixture_type", plist_new_string("POLYGON"));
    plist_t polygons = plist_new_array();
    for (const json& polygon : fixture["polygons"]) {
      plist_t points = plist_new_array();
      for (const json& point : polygon) plist_array_append_item(points, pointString(point));
      plist_array_append_item(polygons, points);
    }
    plist_dict_set_item(out, "polygons", polygons);
  }
  return out;
}

}  // namespace

bool writeShapeList(const json& entry, const std::string& dir) {
  plist_t root = plist_new_dict();
  plist_t bodies = plist_new_dict();
  for (const json& body : entry["bodies"]) {
    plist_t one = plist_new_dict();
    plist_dict_set_item(one, "anchorpoint",
                        pointString(body.value("anchor", json::array({0.5, 0.5}))));
    plist_t fixtures = plist_new_array();
    for (const json& fixture : body["fixtures"])
      plist_array_append_item(fixtures, fixtureOf(fixture));
    plist_dict_set_item(one, "fixtures", fixtures);
    // Bodies are keyed by name, so names must be unique within an entry: a repeated one replaces
    // the earlier body.
    plist_dict_set_item(bodies, body["name"].get<std::string>().c_str(), one);
  }
  plist_dict_set_item(root, "bodies", bodies);
  plist_t metadata = plist_new_dict();
  plist_dict_set_item(metadata, "format", plist_new_uint(1));
  plist_dict_set_item(metadata, "ptm_ratio", plist_new_real(entry.value("ptm_ratio", 32.0)));
  plist_dict_set_item(root, "metadata", metadata);
  const std::string name = entry["name"];
  return writePropertyList(root, dir, name);
}

}  // namespace gen
