#pragma once
// A physics shape list read into memory: the PhysicsEditor Box2D property-list layout ("bodies"
// by name, each with an "anchorpoint" and "fixtures" of convex polygons or a circle in pixels;
// "metadata" with the list's "ptm_ratio", pixels per metre), carried into metres. Every polygon
// kept here can be handed to Box2D as it stands. The values are plain and convexHullOf() is pure:
// any thread may use them; readShapeList() logs what it leaves out, on the frame thread.

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <box2d/box2d.h>
#include <nlohmann/json.hpp>

namespace shapes {

/// One fixture of a shape, in metres about the body's origin.
struct FixtureSpec {
  float density = 0;
  float friction = 0;
  float restitution = 0;
  bool sensor = false;
  b2Filter filter;
  std::variant<b2PolygonShape, b2CircleShape> shape;
};

/// One named shape: its anchor (fractions of a picture's size) and its fixtures in list order.
struct BodySpec {
  b2Vec2 anchor{0.5f, 0.5f};
  std::vector<FixtureSpec> fixtures;
};

/// The shapes of one list by name.
using ShapeList = std::map<std::string, BodySpec>;

/// How far from its body's origin, in metres, a fixture may reach: Box2D's own arithmetic fails
/// far beyond the sizes it is made for (real shapes reach a few tens of metres).
inline constexpr float kMaxShapeExtent = 1000;

/// How far, in float steps of its inertia about its origin, a shape's inertia about its centre of
/// mass must stay above zero to be kept: Box2D aborts on a body whose inertia rounds to zero or
/// below, and its own sums round a little differently from ours.
inline constexpr float kInertiaMarginSteps = 64;

/// The shapes of the property-list value `root`, read from the file `file` (named in log lines).
/// Nothing, with a log line, when it is not a shape list (no "bodies", no usable "ptm_ratio", an
/// unknown format). A polygon with fewer than 3 or more than b2_maxPolygonVertices points, or
/// whose points are collinear, enclose no area or lie beyond kMaxShapeExtent, a circle beyond
/// it and a fixture with unreadable values are left out with a log line each; the rest of the
/// list is kept. A shape whose fixtures would give a dynamic Box2D body an inertia that is not
/// finite, or not kInertiaMarginSteps above zero about its centre of mass, is left out whole
/// with a log line.
std::optional<ShapeList> readShapeList(const nlohmann::json& root, const std::string& file);

/// Whether `points` (metres) make a polygon Box2D takes: 3 to b2_maxPolygonVertices finite points
/// within kMaxShapeExtent of the origin whose convex hull, once points closer than Box2D's linear
/// slop are merged, keeps at least 3 corners and a real area: the hull's corners, anticlockwise,
/// or no corners and the reason.
struct HullResult {
  std::vector<b2Vec2> corners;
  std::string refusal;
};
/// The hull of `points`, as described above.
HullResult convexHullOf(const std::vector<b2Vec2>& points);

}  // namespace shapes
