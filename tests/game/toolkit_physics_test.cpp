/*
 * Checks the helpers that put walls, shape-file bodies and picture boxes into a Box2D world, and
 * the tie between a body and the sprite it drives. Each test builds its own Physics fixture, calls
 * a helper on its world, then reads back the body, its fixtures and its node. Sizes and places go
 * in as pixels and Box2D holds metres, 32 pixels to one, so box checks convert back through
 * PixelBox. Nothing steps the world, so bodies are read exactly where the helper put them.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "game/foundation/physics_helpers.h"
#include "game/foundation/physics_sprite.h"
#include "platform/engine/director.h"
#include "platform/engine/files.h"
#include "platform/engine/log.h"
#include "platform/engine/picture_stand_in.h"
#include "platform/engine/scene.h"
#include "tests/game/toolkit_test_support.h"
#include "tests/harness/harness.h"

namespace {

const std::string kSmall = std::string(ZEN_TEST_FIXTURES) + "/shapes/small.plist";

// Members are built top to bottom and destroyed bottom to top, so the world is gone before the
// harness resets the engine. The scene is a plain pointer that this struct never releases.
struct Physics {
  harness::Harness h;
  toolkit_test::AssetPackPath paths;
  b2World world{b2Vec2(0, -10)};
  engine::Scene* scene = engine::Scene::create();
  Physics() {
    // The shape fixtures are read from their own folder, as the pack's are from the pack.
    engine::Files::instance().addSearchPath(std::string(ZEN_TEST_FIXTURES) + "/shapes");
    engine::Director::instance().runWithScene(scene);
    h.step();
  }
  ~Physics() {
    // The bodies' sprites go before the world, as a screen's do.
    scene->removeAllChildren();
  }
};

// The body's fixtures' box in pixels.
b2AABB PixelBox(const b2Body* body) {
  b2AABB box;
  // The box starts inside out so that the first Combine takes over the fixture's bounds whole. A
  // body without fixtures keeps these inverted bounds, so callers check for a fixture where one
  // might be lacking.
  box.lowerBound.Set(1e9f, 1e9f);
  box.upperBound.Set(-1e9f, -1e9f);
  for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    b2AABB one;
    // Child 0 is the whole of a polygon, which has just one child.
    f->GetShape()->ComputeAABB(&one, body->GetTransform(), 0);
    box.Combine(one);
  }
  // Polygons carry Box2D's skin; the outline is what was asked for.
  const float skin = b2_polygonRadius;
  // ComputeAABB widens a polygon by its radius on each side, in metres, so the skin comes off
  // before the scaling to pixels.
  box.lowerBound = kPixelsPerMetre * (box.lowerBound + b2Vec2(skin, skin));
  box.upperBound = kPixelsPerMetre * (box.upperBound - b2Vec2(skin, skin));
  return box;
}

TEST(ToolkitPhysics, AddWallIsAStaticBoxTwiceTheGivenSizeAboutItsPixelCentre) {
  Physics p;
  // The sizes are halves: 512 - 1024 = -512 and 512 + 1024 = 1536 across, 90 - 10 = 80 and 90 + 10
  // = 100 up.
  b2Body* wall = AddWall(&p.world, 1024, 10, 512, 90);
  ASSERT_NE(wall, nullptr);
  EXPECT_EQ(wall->GetType(), b2_staticBody);
  EXPECT_EQ(NodeOfBody(wall), nullptr);
  b2AABB box = PixelBox(wall);
  EXPECT_NEAR(box.lowerBound.x, -512, 1e-3);
  EXPECT_NEAR(box.upperBound.x, 1536, 1e-3);
  EXPECT_NEAR(box.lowerBound.y, 80, 1e-3);
  EXPECT_NEAR(box.upperBound.y, 100, 1e-3);

  const b2Fixture* fixture = wall->GetFixtureList();
  ASSERT_NE(fixture, nullptr);
  EXPECT_EQ(fixture->GetNext(), nullptr);
  EXPECT_FLOAT_EQ(fixture->GetFriction(), 1.0f);
  EXPECT_FLOAT_EQ(fixture->GetRestitution(), 0.1f);
  EXPECT_FLOAT_EQ(fixture->GetDensity(), 1.0f);
  EXPECT_FALSE(fixture->IsSensor());
  EXPECT_EQ(fixture->GetFilterData().categoryBits, 1);
  EXPECT_EQ(fixture->GetFilterData().maskBits, 0xFFFF);
  EXPECT_EQ(fixture->GetFilterData().groupIndex, 0);

  // The optional last argument replaces the default friction of 1.0 seen above.
  EXPECT_FLOAT_EQ(AddWall(&p.world, 1024, 10, 512, 354, 0.2f)->GetFixtureList()->GetFriction(),
                  0.2f);
  EXPECT_EQ(AddWall(nullptr, 1, 1, 0, 0), nullptr);
}

TEST(ToolkitPhysics, AddBodyUsingShapesBuildsABulletDrivingItsNodeWithTheNamedFixtures) {
  Physics p;
  AddGB2ShapeFile(kSmall);
  struct Case {
    const char* shape;
    bool dynamic;
    int fixtures;
    // Text the log must contain, or null where the case makes no claim about the log.
    const char* log;
  } cases[] = {
      {"crate", false, 3, nullptr},
      {"crate", true, 3, nullptr},
      {"broken", false, 1, nullptr},  // its degenerate outlines never reach Box2D
      {"goal", false, 0, "no shape \"goal\""},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps one case's message from satisfying a later one.
    engine::LogCapture log;
    PhysicsSprite* net = PhysicsSprite::create("");
    p.scene->addChild(net);
    b2Body* body = AddBodyUsingShapes(&p.world, net, c.shape, 525, 558, c.dynamic);
    ASSERT_NE(body, nullptr) << c.shape;
    EXPECT_EQ(body->GetType(), c.dynamic ? b2_dynamicBody : b2_staticBody) << c.shape;
    EXPECT_TRUE(body->IsBullet()) << c.shape;
    // Pixels become metres: 525 / 32 = 16.40625 across and 558 / 32 = 17.4375 up.
    EXPECT_FLOAT_EQ(body->GetPosition().x, 525.0f / 32) << c.shape;
    EXPECT_FLOAT_EQ(body->GetPosition().y, 558.0f / 32) << c.shape;
    EXPECT_EQ(NodeOfBody(body), net) << c.shape;
    int count = 0;
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) ++count;
    // An unknown shape still yields a placed body tied to its node, only with no fixtures, so
    // callers can't take a non-null body as proof that the shape was found.
    EXPECT_EQ(count, c.fixtures) << c.shape;
    if (c.log) {
      EXPECT_TRUE(log.contains(c.log)) << c.shape;
    }
  }
  EXPECT_EQ(AddBodyUsingShapes(nullptr, nullptr, "crate", 0, 0, true), nullptr);
}

TEST(ToolkitPhysics, ABodysSpriteLivesAsLongAsTheBodyAndDestroysItInItsCleanUp) {
  Physics p;
  AddGB2ShapeFile(kSmall);
  // This reference keeps the sprite readable after its parent and its bodies have let go of it.
  engine::RefPtr<PhysicsSprite> net(PhysicsSprite::create(""));
  p.scene->addChild(net.get());
  const unsigned held = net->referenceCount();
  AddBodyUsingShapes(&p.world, net.get(), "crate", 0, 0, false);
  AddBodyUsingShapes(&p.world, net.get(), "crate", 0, 0, false);
  // Each body holds its sprite once. Had held been 2, the count would be 4 here and 1 after the
  // removal below.
  EXPECT_EQ(net->referenceCount(), held + 2);
  EXPECT_EQ(p.world.GetBodyCount(), 2);

  net->removeFromParent();
  EXPECT_EQ(p.world.GetBodyCount(), 0);
  EXPECT_TRUE(net->getBodies().empty());
  EXPECT_EQ(net->referenceCount(), held - 1);  // the bodies' holds and the parent's are gone
}

TEST(ToolkitPhysics, AddBoxIsADynamicBoxOfItsSpritesUnscaledSize) {
  Physics p;
  b2Body* box = AddBox(&p.world, p.scene, "Loading_Loading.png", 100, 200);
  ASSERT_NE(box, nullptr);
  auto* sprite = static_cast<PhysicsSprite*>(NodeOfBody(box));
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getParent(), p.scene);
  EXPECT_EQ(sprite->getLocalZOrder(), 10);
  EXPECT_EQ(box->GetType(), b2_dynamicBody);
  EXPECT_TRUE(box->IsBullet());
  b2AABB pixels = PixelBox(box);
  EXPECT_NEAR(pixels.upperBound.x - pixels.lowerBound.x, 96, 1e-3);
  EXPECT_NEAR(pixels.upperBound.y - pixels.lowerBound.y, 96, 1e-3);
  // The box is centred on the given point: half of 96 is 48, so its left edge lies at 52.
  EXPECT_NEAR(pixels.lowerBound.x, 100 - 48, 1e-3);
  EXPECT_FLOAT_EQ(box->GetFixtureList()->GetFriction(), 0.2f);
  EXPECT_FLOAT_EQ(box->GetFixtureList()->GetDensity(), 0.0f);

  // A missing picture's stand-in still gives the box a size.
  b2Body* standIn = AddBox(&p.world, p.scene, "NoSuchBox.png", 0, 0);
  // Without a fixture PixelBox would return its inverted starting bounds, so this has to stop the
  // test first.
  ASSERT_NE(standIn->GetFixtureList(), nullptr);
  b2AABB standInPixels = PixelBox(standIn);
  EXPECT_NEAR(standInPixels.upperBound.x - standInPixels.lowerBound.x, engine::kStandInSide, 1e-3);
}

}  // namespace
