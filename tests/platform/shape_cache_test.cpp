/*
 * Checks how collision shapes come from a property list into Box2D bodies. A list is read once and
 * converted from pixels to metres, with unusable outlines, fixtures or whole shapes left out and
 * logged. The cache then adds a shape's fixtures to a body by name. The later tests skip the cache
 * and call the hull and list readers directly with built-in data. The cache is one shared
 * instance, so tests that count log lines or expect an absent shape rely on it starting empty.
 */
#include "platform/shapes/shape_cache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/engine/log.h"
#include "tests/harness/harness.h"

namespace {

namespace fs = std::filesystem;
using shapes::ShapeCache;

const std::string kSmall = std::string(ZEN_TEST_FIXTURES) + "/shapes/small.plist";

// Members are destroyed in reverse order, so the harness outlives the physics world. Bodies made
// here belong to that world and must not be used after it.
struct World {
  harness::Harness h;
  b2World world{b2Vec2(0, -10)};
  b2Body* body() {
    b2BodyDef def;
    return world.CreateBody(&def);
  }
};

// A body's fixtures in the order they were added (Box2D lists the newest first).
std::vector<b2Fixture*> inOrder(b2Body* body) {
  std::vector<b2Fixture*> out;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) out.insert(out.begin(), f);
  return out;
}

// The cast is unchecked, so the caller must know that the fixture holds a polygon.
const b2PolygonShape& polygon(b2Fixture* fixture) {
  return *static_cast<const b2PolygonShape*>(fixture->GetShape());
}

TEST(ShapeCache, AddsANamedShapesFixturesInFileOrderWithTheirMaterialsAndFilters) {
  World w;
  ASSERT_TRUE(ShapeCache::instance().addShapesWithFile(kSmall));
  b2Body* body = w.body();
  // Three fixtures come from two entries of the file: the first entry has two outlines, and each
  // outline becomes a fixture of its own. The second is the circle.
  EXPECT_EQ(ShapeCache::instance().addFixturesToBody(body, "crate"), 3);

  std::vector<b2Fixture*> fixtures = inOrder(body);
  ASSERT_EQ(fixtures.size(), 3u);
  // Both outlines of the first fixture carry its materials and filter.
  for (b2Fixture* f : {fixtures[0], fixtures[1]}) {
    ASSERT_EQ(f->GetType(), b2Shape::e_polygon);
    EXPECT_FLOAT_EQ(f->GetDensity(), 2.0f);
    EXPECT_FLOAT_EQ(f->GetFriction(), 0.4f);
    EXPECT_FLOAT_EQ(f->GetRestitution(), 0.25f);
    EXPECT_FALSE(f->IsSensor());
    EXPECT_EQ(f->GetFilterData().categoryBits, 2);
    EXPECT_EQ(f->GetFilterData().maskBits, 5);
    EXPECT_EQ(f->GetFilterData().groupIndex, -3);
  }
  // Pixels become metres at the list's 32 pixels a metre.
  EXPECT_EQ(polygon(fixtures[0]).m_count, 4);
  b2AABB box;
  polygon(fixtures[0]).ComputeAABB(&box, b2Transform(b2Vec2_zero, b2Rot(0)), 0);
  // The corner at -32 pixels lies at -32 / 32 = -1 metre. Box2D widens a polygon's box by its
  // skin, b2_polygonRadius, which is why the expected bounds include it.
  EXPECT_NEAR(box.lowerBound.x, -1.0f - b2_polygonRadius, 1e-5);
  EXPECT_NEAR(box.upperBound.y, 1.0f + b2_polygonRadius, 1e-5);
  EXPECT_EQ(polygon(fixtures[1]).m_count, 3);
  EXPECT_NEAR(polygon(fixtures[1]).m_centroid.x, 2.0f, 1e-5);

  ASSERT_EQ(fixtures[2]->GetType(), b2Shape::e_circle);
  const auto& circle = *static_cast<const b2CircleShape*>(fixtures[2]->GetShape());
  EXPECT_FLOAT_EQ(circle.m_radius, 0.5f);
  EXPECT_FLOAT_EQ(circle.m_p.x, 1.0f);
  EXPECT_TRUE(fixtures[2]->IsSensor());
  EXPECT_FLOAT_EQ(fixtures[2]->GetRestitution(), 0.9f);
  EXPECT_EQ(fixtures[2]->GetFilterData().categoryBits, 4);
  EXPECT_EQ(fixtures[2]->GetFilterData().maskBits, 0xFFFF);

  const shapes::BodySpec* spec = ShapeCache::instance().shape("crate");
  ASSERT_NE(spec, nullptr);
  EXPECT_FLOAT_EQ(spec->anchor.x, 0.25f);
  EXPECT_FLOAT_EQ(spec->anchor.y, 0.75f);
}

TEST(ShapeCache, RefusesDegeneratePolygonsWithALogLineAndKeepsTheGoodOnes) {
  World w;
  engine::LogCapture log;
  // Loading succeeds although outlines are refused. The refusals are logged while the file is
  // read, not when fixtures are added, so the capture has to be in place by now.
  ASSERT_TRUE(ShapeCache::instance().addShapesWithFile(kSmall));
  // The outlines of "broken" in file order and why each is refused.
  const char* refusals[] = {
      "polygon 0 refused: 2 points", "polygon 1 refused: collinear points or no area",
      "polygon 2 refused: 9 points", "polygon 3 refused: collinear points or no area",
      "polygon 4 refused: unreadable point"};
  for (const char* why : refusals) EXPECT_EQ(log.count(why), 1) << why;
  // The sixth outline is the good one; it must not be logged, and it is the single triangle found
  // on the body below.
  EXPECT_EQ(log.count("\"broken\" fixture 0 polygon 5"), 0);

  b2Body* body = w.body();
  EXPECT_EQ(ShapeCache::instance().addFixturesToBody(body, "broken"), 1);
  ASSERT_EQ(inOrder(body).size(), 1u);
  EXPECT_EQ(polygon(inOrder(body)[0]).m_count, 3);
}

TEST(ShapeCache, AnUnknownNameAddsNothingAndLogs) {
  World w;
  ASSERT_TRUE(ShapeCache::instance().addShapesWithFile(kSmall));
  engine::LogCapture log;
  b2Body* body = w.body();
  EXPECT_EQ(ShapeCache::instance().addFixturesToBody(body, "goal"), 0);
  EXPECT_EQ(body->GetFixtureList(), nullptr);
  EXPECT_TRUE(log.contains("no shape \"goal\""));
  // A null body is answered with 0 even for a name that exists.
  EXPECT_EQ(ShapeCache::instance().addFixturesToBody(nullptr, "crate"), 0);
}

TEST(ShapeCache, ReadsEachFileOnceUntilReset) {
  World w;
  fs::path dir = fs::temp_directory_path() / ("zen_shapes_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string copy = (dir / "once.plist").string();
  fs::copy_file(kSmall, copy, fs::copy_options::overwrite_existing);
  ASSERT_TRUE(ShapeCache::instance().addShapesWithFile(copy));
  // With the file gone, the next call can succeed only from what the cache kept. After the reset
  // the same path has to be read again and is missing.
  fs::remove_all(dir);

  EXPECT_TRUE(ShapeCache::instance().addShapesWithFile(copy));  // kept: not read again
  EXPECT_NE(ShapeCache::instance().shape("crate"), nullptr);
  shapes::ResetShapeCache();
  EXPECT_EQ(ShapeCache::instance().shape("crate"), nullptr);
  engine::LogCapture log;
  EXPECT_FALSE(ShapeCache::instance().addShapesWithFile(copy));
  EXPECT_TRUE(log.contains("missing asset"));
}

// A readable property list is not enough: it also needs bodies and a pixels-to-metre ratio. Each
// refusal has its own message, and none of the files may leave a shape behind.
TEST(ShapeCache, RefusesFilesThatAreNotShapeLists) {
  World w;
  struct Case {
    std::string file;
    const char* line;
  } cases[] = {
      {"nowhere.plist", "missing asset: nowhere.plist"},
      {std::string(ZEN_TEST_FIXTURES) + "/particles/truncated.plist", "broken property list"},
      {std::string(ZEN_TEST_FIXTURES) + "/particles/burst.plist", "no bodies"},
      {std::string(ZEN_TEST_FIXTURES) + "/shapes/no_ratio.plist", "no pixels-to-metre ratio"},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    EXPECT_FALSE(ShapeCache::instance().addShapesWithFile(c.file)) << c.file;
    EXPECT_TRUE(log.contains(c.line)) << c.file;
  }
  EXPECT_EQ(ShapeCache::instance().shape("crate"), nullptr);
}

TEST(ShapeHull, MergesNearPointsAndTakesTheConvexHull) {
  const float slop = b2_linearSlop;
  struct Case {
    std::vector<b2Vec2> points;
    size_t corners;
  } cases[] = {
      // A square with a point just beside a corner: the near point is merged away.
      {{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {slop / 4, slop / 4}}, 4},
      // A dent is filled: the hull of a concave outline.
      {{{0, 0}, {2, 0}, {2, 2}, {1, 0.5f}, {0, 2}}, 4},
      // A point on an edge is no corner.
      {{{0, 0}, {1, 0}, {2, 0}, {1, 1}}, 3},
      // Three points all within the slop of each other.
      {{{0, 0}, {slop / 3, 0}, {0, slop / 3}}, 0},
      // A sliver too thin to hold area.
      {{{0, 0}, {1, 0}, {0.5f, slop * slop}}, 0},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    shapes::HullResult hull = shapes::convexHullOf(cases[i].points);
    EXPECT_EQ(hull.corners.size(), cases[i].corners) << "case " << i;
    // A result has either corners or a reason for refusal, never both and never neither.
    EXPECT_EQ(hull.refusal.empty(), cases[i].corners > 0) << "case " << i;
  }
}

// A shape list root of the given bodies (pixels, 32 to the metre).
nlohmann::json shapeList(nlohmann::json bodies) {
  // The JSON library reads a braced list as an object when each element is a pair that starts with
  // a string. That rule turns these nested braces into objects.
  return {{"bodies", std::move(bodies)}, {"metadata", {{"format", 1}, {"ptm_ratio", 32.0}}}};
}

// Radius and position are in pixels, the position as text in the list's own "{x,y}" form. The
// result is a body with a single circle fixture.
nlohmann::json circle(double radius, const char* position, double density = 1) {
  return {{"anchorpoint", "{0.5,0.5}"},
          {"fixtures",
           {{{"fixture_type", "CIRCLE"},
             {"density", density},
             {"circle", {{"radius", radius}, {"position", position}}}}}}};
}

// "far" is 0.00003 metres in radius and 937.5 from its origin, so its own part of the rotational
// inertia is lost in float rounding beside the square of that distance. "heavy" has a density that
// fits a float, but its mass is 1e38 * 4 pi, about 1.3e39, which does not. In "beyondFloat" the
// density itself doesn't fit, so the fixture goes and the body stays, empty.
TEST(ShapeList, ShapesBox2DCannotTurnAreLeftOutWholeAndTheRestFall) {
  engine::LogCapture log;
  auto list = shapes::readShapeList(shapeList({{"ball", circle(16, "{320,0}")},
                                               {"far", circle(0.001, "{30000,0}")},
                                               {"heavy", circle(64, "{0,0}", 1e38)},
                                               {"beyondFloat", circle(16, "{0,0}", 1e39)}}),
                                    "test.plist");
  ASSERT_TRUE(list);
  EXPECT_TRUE(log.contains("\"far\" refused: too thin for its distance from its origin to turn"));
  EXPECT_TRUE(log.contains("\"heavy\" refused: its mass is beyond float range"));
  EXPECT_TRUE(log.contains("\"beyondFloat\" fixture 0 refused: a material beyond float range"));
  std::vector<std::string> kept;
  for (const auto& [name, body] : *list) kept.push_back(name);
  EXPECT_EQ(kept, (std::vector<std::string>{"ball", "beyondFloat"}));

  // What is kept makes dynamic bodies Box2D can step ("beyondFloat" has no fixture left).
  b2World world(b2Vec2(0, -10));
  for (const auto& [name, spec] : *list) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    b2Body* body = world.CreateBody(&def);
    for (const shapes::FixtureSpec& fixture : spec.fixtures) {
      b2FixtureDef fixtureDef;
      fixtureDef.density = fixture.density;
      // Every shape in this list is a circle; std::get would throw for a polygon. CreateFixture
      // clones the shape, so a pointer into the list is enough.
      fixtureDef.shape = &std::get<b2CircleShape>(fixture.shape);
      body->CreateFixture(&fixtureDef);
    }
    // A body without fixtures has no inertia to check, which is the case for "beyondFloat".
    if (!spec.fixtures.empty()) {
      EXPECT_GT(body->GetInertia(), 0) << name;
    }
  }
  world.Step(1 / 60.0f, 8, 3);
}

TEST(ShapeList, FixturesOfAnUnreadableTypeOrBeyondTheExtentAreRefused) {
  nlohmann::json typed = circle(16, "{0,0}");
  // The type is a number where a name is expected, which must lead to a refusal and not to an
  // exception from the JSON library.
  typed["fixtures"][0]["fixture_type"] = 7;
  nlohmann::json far = circle(16, "{0,0}");
  // Each outline holds three strings, so the braces give arrays and not key and value pairs. The
  // point at 32001 pixels is 1000.03 metres out, and that costs only the second outline.
  far["fixtures"][0] = {
      {"fixture_type", "POLYGON"},
      {"density", 1},
      {"polygons", {{"{0,0}", "{64,0}", "{0,64}"}, {"{0,0}", "{64,0}", "{0,32001}"}}}};
  engine::LogCapture log;
  auto list = shapes::readShapeList(
      shapeList({{"typed", typed}, {"far", far}, {"wide", circle(16, "{31990,0}")}}), "test.plist");
  ASSERT_TRUE(list);
  EXPECT_TRUE(log.contains("\"typed\" fixture 0 refused: unknown fixture type"));
  EXPECT_TRUE(log.contains("\"far\" fixture 0 polygon 1 refused: a point beyond 1000 metres"));
  EXPECT_TRUE(log.contains("\"wide\" fixture 0 refused: a circle beyond 1000 metres"));
  EXPECT_EQ(list->at("far").fixtures.size(), 1u);
  // The bodies keep their names in the list even when their one fixture was refused, so at() finds
  // them with nothing inside.
  EXPECT_TRUE(list->at("typed").fixtures.empty());
  EXPECT_TRUE(list->at("wide").fixtures.empty());
}

}  // namespace
