/*
 * Fills one shared map of shapes from list files and builds Box2D fixtures from its entries.
 * addShapesWithFile has to load a shape before addFixturesToBody can find it, and reset() drops
 * both the shapes and the record of files read, so the files can be read again.
 */
#include "platform/shapes/shape_cache.h"

#include "platform/engine/log.h"
#include "platform/engine/property_list.h"

namespace shapes {

ShapeCache& ShapeCache::instance() {
  static ShapeCache cache;
  return cache;
}

bool ShapeCache::addShapesWithFile(const std::string& file) {
  if (files_.count(file)) return true;
  auto root = engine::loadPropertyList(file);
  if (!root) return false;
  auto list = readShapeList(*root, file);
  if (!list) return false;
  for (auto& [name, body] : *list) shapes_[name] = std::move(body);
  // Recorded only after success, so a file that failed is tried again on the next call.
  files_.insert(file);
  return true;
}

int ShapeCache::addFixturesToBody(b2Body* body, const std::string& name) const {
  const BodySpec* spec = shape(name);
  if (!spec) {
    engine::log("shape cache: no shape \"%s\"", name.c_str());
    return 0;
  }
  if (!body) {
    engine::log("shape cache: no body for \"%s\"", name.c_str());
    return 0;
  }
  int added = 0;
  for (const FixtureSpec& fixture : spec->fixtures) {
    b2FixtureDef def;
    def.density = fixture.density;
    def.friction = fixture.friction;
    def.restitution = fixture.restitution;
    def.isSensor = fixture.sensor;
    def.filter = fixture.filter;
    // CreateFixture clones the shape, so the pointer into the cache is needed only for that call.
    def.shape =
        std::visit([](const auto& shape) -> const b2Shape* { return &shape; }, fixture.shape);
    if (body->CreateFixture(&def)) ++added;
  }
  return added;
}

// The pointer leads into shapes_, and reset() makes it invalid.
const BodySpec* ShapeCache::shape(const std::string& name) const {
  auto it = shapes_.find(name);
  return it == shapes_.end() ? nullptr : &it->second;
}

void ShapeCache::reset() {
  files_.clear();
  shapes_.clear();
}

void ResetShapeCache() {
  ShapeCache::instance().reset();
}

}  // namespace shapes
