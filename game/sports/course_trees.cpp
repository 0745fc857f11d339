/*
 * Sets out the scenery from left to right in one pass: the fixed pieces come from design
 * coordinates, and the x of the last prop carries over as the start of the random row. Each piece
 * goes through plant, and only the trees are then rocked.
 */
#include "game/sports/course_trees.h"

#include <array>
#include <string>

#include "game/foundation/design_space.h"
#include "game/foundation/plain_sprite.h"
#include "platform/engine/actions.h"
#include "platform/engine/random.h"
#include "platform/engine/sprite.h"

namespace {
struct Prop {
  const char* file;
  float x, y;
};
constexpr std::array<Prop, 3> kProps = {{{"HourseRacingView_BGObj_6.png", 824, 608},
                                         {"HourseRacingView_BGObj_1.png", 1314, 563},
                                         {"HourseRacingView_BGObj_5.png", 1914, 608}}};

// The anchor at the middle of the bottom edge makes `at` the foot of the piece, so rock turns a
// tree about its foot.
engine::Sprite* plant(engine::Node* scroll, const std::string& file, engine::Vec2 at, int z) {
  engine::Sprite* item = createPlainSprite(scroll, file, at, z);
  item->setAnchorPoint({0.5f, 0});
  return item;
}

void rock(engine::Sprite* tree) {
  tree->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::RotateTo::create(2.0f, -2.0f), engine::RotateTo::create(2.0f, 2.0f))));
}
}  // namespace

void PlantCourseTrees(engine::Node* scroll, int z, int trees, float lower) {
  engine::Random& random = engine::Random::instance();
  rock(plant(scroll, "HourseRacingView_Tree_4.png", DesignPoint(147, 607) - engine::Vec2{0, lower},
             z));
  // Ends as the x of the last prop, so the rightmost entry of kProps must stay last.
  float x = 0;
  for (const Prop& prop : kProps) {
    engine::Vec2 at = DesignPoint(prop.x, prop.y) - engine::Vec2{0, lower};
    x = plant(scroll, prop.file, at, z)->getPositionX();
  }
  float sy = CurrentDesignFactors().sy;
  for (int j = 0; j < trees; ++j) {
    std::string file =
        "HourseRacingView_Tree_" + std::to_string((random.next32() & 3u) + 1) + ".png";
    // A draw of 0 leaves a gap of 400, a draw of 300 one of 700.
    x += 400 + static_cast<float>(random.next32() % 301);
    float y = static_cast<float>(607 + random.next32() % 36) * sy - lower;
    rock(plant(scroll, file, {x, y}, z));
  }
}
