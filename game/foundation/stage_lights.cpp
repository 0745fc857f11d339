/*
 * Builds six sprites from one constant table and sets the two beams turning. The overload without
 * heights copies the table's own y values and calls the other, so placement, mirroring and motion
 * live in one loop. The table's index also orders the given heights and the returned array, so
 * rows can't be moved without changing what callers get.
 */
#include "game/foundation/stage_lights.h"

#include "game/foundation/design_space.h"
#include "game/foundation/node_builders.h"
#include "platform/engine/actions.h"
#include "platform/engine/sprite.h"

namespace {
struct StageLight {
  const char* file;
  engine::Vec2 at;
  engine::Vec2 anchor;
  bool flippedX;
  // The sweep: rotate to `first`, then to `second`, 1.5 s each, for ever (both 0: no motion).
  float first;
  float second;
};

constexpr StageLight kLights[6] = {
    {"CatWalk_StageLight1.png", {16, 205}, {0.5f, 0.5f}, true, 0, 0},
    {"CatWalk_StageLight1.png", {1009, 200}, {0.5f, 0.5f}, false, 0, 0},
    {"CatWalk_StageLight2.png", {19, 224}, {0.06f, 0.04f}, true, 300, 50},
    {"CatWalk_StageLight2.png", {1003, 220}, {0.94f, 0.04f}, false, 50, 300},
    {"CatWalk_StageLight3.png", {13, 203}, {0.5f, 0.5f}, true, 0, 0},
    {"CatWalk_StageLight3.png", {1010, 202}, {0.5f, 0.5f}, false, 0, 0},
};
}  // namespace

StageLightSprites AddStageLights(engine::Node* parent, int z) {
  std::array<float, 6> heights{};
  for (size_t i = 0; i < heights.size(); ++i) heights[i] = kLights[i].at.y;
  return AddStageLights(parent, z, heights);
}

StageLightSprites AddStageLights(engine::Node* parent, int z, const std::array<float, 6>& heights) {
  StageLightSprites sprites{};
  for (size_t i = 0; i < sprites.size(); ++i) {
    const StageLight& light = kLights[i];
    engine::Sprite* sprite =
        createSprite(parent, {light.file, DesignPoint(light.at.x, heights[i]), z});
    sprite->setAnchorPoint(light.anchor);
    sprite->setFlippedX(light.flippedX);
    sprites[i] = sprite;
    // A light with both angles 0 gets no action; only rows 2 and 3, with 300 and 50, pass this
    // test, and one full sweep there takes 3 s.
    if (light.first == 0 && light.second == 0) continue;
    sprite->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::RotateTo::create(1.5f, light.first),
                                 engine::RotateTo::create(1.5f, light.second))));
  }
  return sprites;
}
