/*
 * Creates Box2D bodies from positions in pixels and gives them fixtures, either from named shapes
 * in the shape cache or as plain boxes. Shape files have to be loaded into the cache before a body
 * asks for a shape by name. The world owns each body, and a sprite can be attached to follow it. A
 * null world gives a null body before anything is made.
 */
#include "game/foundation/physics_helpers.h"

#include <box2d/box2d.h>

#include "game/foundation/design_space.h"
#include "game/foundation/physics_sprite.h"
#include "platform/engine/log.h"
#include "platform/shapes/shape_cache.h"

namespace {

// Box2D works in metres, so pixel positions and sizes are multiplied by this on the way in.
constexpr float kMetresPerPixel = 1.0f / kPixelsPerMetre;

b2Body* CreateBullet(b2World* world, b2BodyType type, float x, float y) {
  b2BodyDef def;
  def.type = type;
  def.position.Set(x * kMetresPerPixel, y * kMetresPerPixel);
  // Bullets get continuous collision against other moving bodies too, so a fast one does not pass
  // through them between steps.
  def.bullet = true;
  // Box2D does not allow bodies to be created while the world is stepping, so do not call this
  // from a contact callback.
  return world->CreateBody(&def);
}

void AddBoxFixture(b2Body* body, float halfWidth, float halfHeight, float friction,
                   float restitution, float density) {
  b2PolygonShape box;
  // SetAsBox takes half sizes measured from the body's centre: a box 80 pixels wide needs a
  // halfWidth of 40.
  box.SetAsBox(halfWidth * kMetresPerPixel, halfHeight * kMetresPerPixel);
  b2FixtureDef def;
  // CreateFixture copies the shape, so pointing at a local one is fine.
  def.shape = &box;
  def.friction = friction;
  def.restitution = restitution;
  def.density = density;
  body->CreateFixture(&def);
}

}  // namespace

void AddGB2ShapeFile(const std::string& file) {
  shapes::ShapeCache::instance().addShapesWithFile(file);
}

b2Body* AddBodyUsingShapes(b2World* world, PhysicsSprite* node, const std::string& shapeName,
                           float x, float y, bool dynamic) {
  if (!world) return nullptr;
  b2Body* body = CreateBullet(world, dynamic ? b2_dynamicBody : b2_staticBody, x, y);
  if (node) node->attachBody(body);
  shapes::ShapeCache::instance().addFixturesToBody(body, shapeName);
  return body;
}

b2Body* AddBox(b2World* world, engine::Node* parent, const std::string& file, float x, float y) {
  if (!world) return nullptr;
  PhysicsSprite* sprite = PhysicsSprite::create(file);
  DesignFactors factors = CurrentDesignFactors();
  sprite->setScale(factors.sx, factors.sy);
  b2Body* body = CreateBullet(world, b2_dynamicBody, x, y);
  // Only a sprite that a parent holds can clean its body up.
  if (parent) {
    parent->addChild(sprite, 10);
    sprite->attachBody(body);
  }
  engine::Size size = sprite->getContentSize();
  // A sprite without a picture has size 0, and Box2D cannot build a polygon with no area. The body
  // is still returned, but nothing can collide with it.
  if (size.width <= 0 || size.height <= 0) {
    engine::log("AddBox: %s has no size, so its box has no fixture", file.c_str());
    return body;
  }
  AddBoxFixture(body, size.width / 2, size.height / 2, 0.2f, 0.0f, 0.0f);
  return body;
}

b2Body* AddWall(b2World* world, float width, float height, float x, float y, float friction) {
  if (!world) return nullptr;
  // A body definition is static by default, so the wall stays where it is put and its density
  // gives it no mass.
  b2BodyDef def;
  def.position.Set(x * kMetresPerPixel, y * kMetresPerPixel);
  b2Body* body = world->CreateBody(&def);
  AddBoxFixture(body, width, height, friction, 0.1f, 1.0f);
  return body;
}
