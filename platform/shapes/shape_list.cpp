/*
 * Turns a parsed shape list into bodies with Box2D shapes in metres. readShapeList checks the
 * list's header, then has a Reader convert the fixtures of each body, with convexHullOf reducing
 * polygons to corners Box2D accepts, and massFault judges the finished body. A fault in the header
 * refuses the whole list; later ones drop only the polygon, fixture or body concerned. The readers
 * of keyed values share one convention: an absent key gives its fallback, while a present but
 * unreadable value gives nothing and the caller refuses.
 */
#include "platform/shapes/shape_list.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "platform/engine/log.h"

namespace shapes {
namespace {

using Json = nlohmann::json;

const std::string kBeyondExtent =
    "beyond " + std::to_string(static_cast<int>(kMaxShapeExtent)) + " metres";

// Twice the signed area of the triangle (o, a, b): positive when it turns anticlockwise.
float cross(const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool finite(const b2Vec2& p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}

// A point written "{x,y}" (blanks allowed), or nothing.
std::optional<b2Vec2> pointOf(const Json& value) {
  if (!value.is_string()) return std::nullopt;
  const std::string& text = value.get_ref<const std::string&>();
  const char* at = text.c_str();
  auto skip = [&at](char wanted) {
    while (*at == ' ' || *at == '\t') ++at;
    if (*at != wanted) return false;
    ++at;
    return true;
  };
  auto number = [&at](double& out) {
    char* end = nullptr;
    out = std::strtod(at, &end);
    if (end == at) return false;
    at = end;
    return true;
  };
  double x = 0, y = 0;
  // The last skip matches the string's terminator, so text after the closing brace makes the point
  // unreadable.
  if (!skip('{') || !number(x) || !skip(',') || !number(y) || !skip('}') || !skip('\0')) {
    return std::nullopt;
  }
  b2Vec2 point(static_cast<float>(x), static_cast<float>(y));
  // strtod also reads "inf" and "nan", which are turned away here.
  if (!finite(point)) return std::nullopt;
  return point;
}

// A number under `key`, `fallback` when absent; nothing when present but not a finite number.
std::optional<double> numberAt(const Json& dict, const char* key, double fallback) {
  auto it = dict.find(key);
  if (it == dict.end()) return fallback;
  // Flags may be written as true or as 1; both read as 1.
  if (it->is_boolean()) return it->get<bool>() ? 1.0 : 0.0;
  if (!it->is_number()) return std::nullopt;
  double value = it->get<double>();
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// Whether `value` is a number a float holds (a finite double beyond float range is not).
bool fitsFloat(double value) {
  return std::abs(value) <= std::numeric_limits<float>::max();
}

// A 16-bit filter field: the low 16 bits of an integer (so a negative group written unsigned
// comes back negative), nothing for anything else.
std::optional<uint16_t> bitsAt(const Json& dict, const char* key, uint16_t fallback) {
  auto it = dict.find(key);
  if (it == dict.end()) return fallback;
  // Tested first because is_number_integer also holds for unsigned values, and those above the
  // int64 range need the wider type.
  if (it->is_number_unsigned()) return static_cast<uint16_t>(it->get<uint64_t>() & 0xFFFFu);
  if (it->is_number_integer()) {
    // Conversion to unsigned wraps, so -1 gives 0xFFFF, the same bits as 65535.
    return static_cast<uint16_t>(static_cast<uint64_t>(it->get<int64_t>()) & 0xFFFFu);
  }
  return std::nullopt;
}

// The materials and filter of a fixture, or nothing with the reason.
std::optional<FixtureSpec> materialsOf(const Json& fixture, std::string& why) {
  FixtureSpec spec;
  auto density = numberAt(fixture, "density", 0);
  auto friction = numberAt(fixture, "friction", 0.2);
  auto restitution = numberAt(fixture, "restitution", 0);
  auto sensor = numberAt(fixture, "isSensor", 0);
  auto category = bitsAt(fixture, "filter_categoryBits", 1);
  auto mask = bitsAt(fixture, "filter_maskBits", 0xFFFF);
  auto group = bitsAt(fixture, "filter_groupIndex", 0);
  if (!density || !friction || !restitution || !sensor || !category || !mask || !group) {
    why = "unreadable material or filter";
    return std::nullopt;
  }
  // Checked before the casts below, since casting a double outside float range is undefined.
  if (!fitsFloat(*density) || !fitsFloat(*friction) || !fitsFloat(*restitution)) {
    why = "a material beyond float range";
    return std::nullopt;
  }
  if (*density < 0) {
    why = "negative density";
    return std::nullopt;
  }
  spec.density = static_cast<float>(*density);
  spec.friction = static_cast<float>(*friction);
  spec.restitution = static_cast<float>(*restitution);
  spec.sensor = *sensor != 0;
  spec.filter.categoryBits = *category;
  spec.filter.maskBits = *mask;
  // The bits are read as signed again, so 0xFFFF becomes group -1; in Box2D, fixtures sharing a
  // negative group never collide.
  spec.filter.groupIndex = static_cast<int16_t>(*group);
  return spec;
}

// Carries what is the same for the whole list. `file` is a reference, so the string must outlive
// the reader.
struct Reader {
  const std::string& file;
  float metresPerPixel;

  void refuse(const std::string& body, size_t fixture, const char* what) const {
    engine::log("shape list %s: \"%s\" fixture %zu refused: %s", file.c_str(), body.c_str(),
                fixture, what);
  }

  // Adds one fixture for a circle and one for each usable polygon. A fault in the materials, type
  // or circle refuses the whole entry before anything is added.
  void readFixture(const std::string& name, size_t index, const Json& fixture,
                   BodySpec& body) const {
    std::string why;
    if (!fixture.is_object()) return refuse(name, index, "not a dictionary");
    auto materials = materialsOf(fixture, why);
    if (!materials) return refuse(name, index, why.c_str());
    auto typed = fixture.find("fixture_type");
    if (typed != fixture.end() && !typed->is_string()) {
      return refuse(name, index, "unknown fixture type");
    }
    const std::string type = typed == fixture.end() ? "POLYGON" : typed->get<std::string>();
    if (type == "CIRCLE") {
      auto circle = fixture.find("circle");
      if (circle == fixture.end() || !circle->is_object()) {
        return refuse(name, index, "circle without values");
      }
      auto radius = numberAt(*circle, "radius", 0);
      // A circle without a position sits at the origin; one without a radius gets 0 and is
      // refused.
      auto position = pointOf(circle->value("position", Json("{0,0}")));
      if (!radius || *radius <= 0 || !fitsFloat(*radius) || !position) {
        return refuse(name, index, "bad circle");
      }
      b2CircleShape shape;
      // With 32 pixels to the metre, a radius of 16 becomes 0.5.
      shape.m_radius = static_cast<float>(*radius) * metresPerPixel;
      shape.m_p = metresPerPixel * *position;
      // The circle's farthest point from the origin lies at the centre's distance plus the radius.
      // The test is a negated <= so that NaN is refused too.
      if (!(shape.m_p.Length() + shape.m_radius <= kMaxShapeExtent)) {
        return refuse(name, index, ("a circle " + kBeyondExtent).c_str());
      }
      materials->shape = shape;
      body.fixtures.push_back(*materials);
      return;
    }
    if (type != "POLYGON") return refuse(name, index, "unknown fixture type");
    auto polygons = fixture.find("polygons");
    if (polygons == fixture.end() || !polygons->is_array()) {
      return refuse(name, index, "no polygons");
    }
    // Each polygon of a fixture becomes a fixture of its own with the same materials.
    for (size_t p = 0; p < polygons->size(); ++p) {
      const Json& outline = (*polygons)[p];
      std::vector<b2Vec2> points;
      bool readable = outline.is_array();
      if (readable) {
        for (const Json& value : outline) {
          auto point = pointOf(value);
          if (!point) {
            readable = false;
            break;
          }
          points.push_back(metresPerPixel * *point);
        }
      }
      if (!readable) {
        engine::log("shape list %s: \"%s\" fixture %zu polygon %zu refused: unreadable point",
                    file.c_str(), name.c_str(), index, p);
        continue;
      }
      HullResult hull = convexHullOf(points);
      if (hull.corners.empty()) {
        engine::log("shape list %s: \"%s\" fixture %zu polygon %zu refused: %s", file.c_str(),
                    name.c_str(), index, p, hull.refusal.c_str());
        continue;
      }
      b2PolygonShape shape;
      // The hull has between 3 and b2_maxPolygonVertices corners, the range Set needs.
      shape.Set(hull.corners.data(), static_cast<int32>(hull.corners.size()));
      FixtureSpec one = *materials;
      one.shape = shape;
      body.fixtures.push_back(one);
    }
  }
};

// Why Box2D could not give a dynamic body of these fixtures alone a way to turn, or nothing when
// it can. Box2D aborts when the inertia about the centre of mass does not stay above zero, which
// a shape too heavy, too large or too thin for its distance from its origin breaks in float
// arithmetic; kInertiaMarginSteps keeps clear of its own rounding.
std::optional<std::string> massFault(const BodySpec& body) {
  float mass = 0, inertia = 0;
  b2Vec2 moment(0, 0);
  for (const FixtureSpec& fixture : body.fixtures) {
    if (fixture.density == 0) continue;  // Box2D leaves these out too
    b2MassData data;
    std::visit([&](const auto& shape) { shape.ComputeMass(&data, fixture.density); },
               fixture.shape);
    mass += data.mass;
    moment += data.mass * data.center;
    // ComputeMass gives the inertia about the body's origin, not about the shape's own centre, so
    // the values simply add up.
    inertia += data.I;
  }
  if (!std::isfinite(mass) || !std::isfinite(inertia) || !finite(moment)) {
    return "its mass is beyond float range";
  }
  if (mass <= 0 || inertia <= 0) return std::nullopt;  // Box2D gives it no turning of its own
  b2Vec2 centre = (1 / mass) * moment;
  // Parallel axis theorem: mass 2 with its centre 3 from the origin and inertia 18.5 leaves 18.5 -
  // 2 * 9 = 0.5.
  float aboutCentre = inertia - mass * b2Dot(centre, centre);
  // Subtracting two nearly equal floats loses digits, so the result must exceed a margin that
  // grows with the inertia; NaN fails the test as well.
  if (!(aboutCentre > kInertiaMarginSteps * std::numeric_limits<float>::epsilon() * inertia)) {
    return "too thin for its distance from its origin to turn";
  }
  return std::nullopt;
}

}  // namespace

// Gives the hull's corners in anticlockwise order, or no corners and a reason. Inner points
// vanish: (0,0), (2,0), (2,2), (0,2) and (1,1) give just the first four.
HullResult convexHullOf(const std::vector<b2Vec2>& points) {
  HullResult result;
  const size_t count = points.size();
  // The limit applies to the points as given, before near ones are merged or inner ones dropped.
  if (count < 3 || count > static_cast<size_t>(b2_maxPolygonVertices)) {
    result.refusal = std::to_string(count) + " points (3 to " +
                     std::to_string(b2_maxPolygonVertices) + " allowed)";
    return result;
  }
  std::vector<b2Vec2> merged;
  for (const b2Vec2& p : points) {
    if (!finite(p)) {
      result.refusal = "a point that is not a number";
      return result;
    }
    if (std::abs(p.x) > kMaxShapeExtent || std::abs(p.y) > kMaxShapeExtent) {
      result.refusal = "a point " + kBeyondExtent;
      return result;
    }
    // A point closer than b2_linearSlop to one already kept is dropped; comparing squares saves
    // the root.
    bool near = std::any_of(merged.begin(), merged.end(), [&p](const b2Vec2& q) {
      return b2DistanceSquared(p, q) < b2_linearSlop * b2_linearSlop;
    });
    if (!near) merged.push_back(p);
  }
  // Monotone chain; collinear points are dropped, so a flat outline keeps only two corners.
  std::sort(merged.begin(), merged.end(), [](const b2Vec2& a, const b2Vec2& b) {
    return a.x < b.x || (a.x == b.x && a.y < b.y);
  });
  std::vector<b2Vec2> hull(2 * merged.size());
  size_t k = 0;
  // The lower edge, left to right: the last corner is popped while it, the one before it and the
  // new point do not turn anticlockwise.
  for (size_t i = 0; i < merged.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], merged[i]) <= 0) --k;
    hull[k++] = merged[i];
  }
  // The upper edge, right to left, starting from the last point but one, as the last is already in
  // place. `lower` stops the pops from eating into the finished lower edge.
  for (size_t i = merged.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], merged[i]) <= 0) --k;
    hull[k++] = merged[i];
  }
  // The second pass ends on the starting point, so the last entry repeats the first and is cut
  // off.
  hull.resize(k > 0 ? k - 1 : 0);
  float twiceArea = 0;
  for (size_t i = 0; i < hull.size(); ++i) {
    // Shoelace sum: the 2 by 2 square above adds up to 8, an area of 4.
    twiceArea += b2Cross(hull[i], hull[(i + 1) % hull.size()]);
  }
  if (hull.size() < 3 || twiceArea / 2 <= b2_linearSlop * b2_linearSlop) {
    result.refusal = "collinear points or no area";
    return result;
  }
  result.corners = std::move(hull);
  return result;
}

std::optional<ShapeList> readShapeList(const Json& root, const std::string& file) {
  if (!root.is_object() || !root.contains("bodies") || !root["bodies"].is_object()) {
    engine::log("shape list %s: no bodies", file.c_str());
    return std::nullopt;
  }
  // A list without "metadata" passes here as an empty dictionary and is refused below for want of
  // a ratio.
  const Json metadata = root.value("metadata", Json::object());
  if (!metadata.is_object()) {
    engine::log("shape list %s: no metadata", file.c_str());
    return std::nullopt;
  }
  auto format = numberAt(metadata, "format", 1);
  if (!format || *format != 1) {
    engine::log("shape list %s: unknown format", file.c_str());
    return std::nullopt;
  }
  auto ratio = numberAt(metadata, "ptm_ratio", 0);
  if (!ratio || *ratio <= 0) {
    engine::log("shape list %s: no pixels-to-metre ratio", file.c_str());
    return std::nullopt;
  }
  // A ratio of 32 gives 0.03125 metres per pixel.
  Reader reader{file, static_cast<float>(1.0 / *ratio)};
  ShapeList list;
  for (const auto& [name, value] : root["bodies"].items()) {
    BodySpec body;
    if (value.is_object()) {
      // The anchor is kept as written, not scaled to metres; when absent or unreadable, the body
      // keeps its default.
      if (auto anchor = pointOf(value.value("anchorpoint", Json())); anchor) body.anchor = *anchor;
      const Json fixtures = value.value("fixtures", Json::array());
      if (fixtures.is_array()) {
        for (size_t i = 0; i < fixtures.size(); ++i) {
          reader.readFixture(name, i, fixtures[i], body);
        }
      }
    }
    // A body left with no fixtures has no mass, so it passes this check and still enters the list.
    if (auto fault = massFault(body)) {
      engine::log("shape list %s: \"%s\" refused: %s", file.c_str(), name.c_str(), fault->c_str());
      continue;
    }
    list[name] = std::move(body);
  }
  return list;
}

}  // namespace shapes
