// Fuzz target: a physics shape list read as the game reads it (a file through the shape
// cache), every shape it holds then put on a dynamic Box2D body that falls for a few steps.

#include <box2d/box2d.h>

#include "fuzz/fuzz_input.h"
#include "platform/engine/engine_reset.h"
#include "platform/engine/property_list.h"
#include "platform/shapes/shape_cache.h"
#include "platform/shapes/shape_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::quietLog();
  static const std::string file = fuzzing::scratchFolder() + "/shapes.plist";
  std::string content = fuzzing::asText(data, size);
  fuzzing::writeFile(file, content);
  shapes::ShapeCache& cache = shapes::ShapeCache::instance();
  if (cache.addShapesWithFile(file)) {
    // The cache does not list its shapes; the names come from the same list read from memory.
    auto root = engine::parsePropertyList(content);
    auto list = root ? shapes::readShapeList(*root, file) : std::nullopt;
    b2World world(b2Vec2(0, -10));
    b2BodyDef ground;
    b2PolygonShape floor;
    floor.SetAsBox(50, 1);
    world.CreateBody(&ground)->CreateFixture(&floor, 0);
    float x = 0;
    for (const auto& [name, spec] : list ? *list : shapes::ShapeList{}) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position.Set(x += 3, 5);
      cache.addFixturesToBody(world.CreateBody(&def), name);
    }
    for (int step = 0; step < 10; ++step) world.Step(1 / 60.0f, 8, 3);
  }
  shapes::ResetShapeCache();
  engine::ResetEngineState();
  return 0;
}
