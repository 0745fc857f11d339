/*
 * Chains the tiles by placing each from the measured width of its predecessor, and hangs crowd,
 * sky and railing on the tile itself, so that they share its position.
 */
#include "game/sports/cycling_track.h"

#include "game/foundation/particle_bursts.h"
#include "game/foundation/plain_sprite.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/sprite.h"

namespace {
constexpr int kTiles = 10;
}

void BuildCyclingTrack(engine::Node* scroll) {
  engine::Sprite* previous = nullptr;
  for (int i = 0; i < kTiles; ++i) {
    const char* file = i == 0 ? "CyclingBG1.png" : i == 8 ? "CyclingBG3.png" : "CyclingBG2.png";
    engine::Sprite* tile = createPlainSprite(scroll, file, {0, 0}, 0);
    tile->setAnchorPoint({0, 0});
    if (previous) {
      tile->setPosition(previous->getPositionX() + previous->getBoundingBox().size.width, 0);
    } else {
      engine::Sprite* crowd = createPlainSprite(tile, "CyclingPeople.png", {0, 0}, 0);
      crowd->setAnchorPoint({0, 0});
    }
    // Tiles 1 to 7 share one picture; mirroring 2, 4 and 6 makes two equal edges meet at each
    // joint between them.
    tile->setFlippedX(i == 2 || i == 4 || i == 6);
    // The result is tested, so a tile can do without its sparkles.
    if (engine::ParticleSystem* sky = AddParticle(
            tile, "SkyParticle.plist", {tile->getContentSize().width / 2, 1070}, false, false, 0)) {
      sky->setPositionType(engine::ParticleSystem::PositionType::Free);
    }
    engine::Sprite* railing = createPlainSprite(tile, "CycleRalling.png", {0, 456}, 10);
    railing->setAnchorPoint({0, 0});
    previous = tile;
  }
}
